"""The Dask example gives the same file as nimbrel-cli with two jobs."""

import os
import random
import subprocess
import sys

from conftest import source_dir

FIRST = ["Wouter", "Ilse", "Bram", "Noor", "Sven", "Fenna", "Joost", "Mirthe"]
LAST = ["Klaassema", "Dorrestijn", "Velthuizen", "Hagedoorn", "Rietbergen", "Oosterwold"]


def generated_notes(path, count=240):
    rng = random.Random(11)
    lines = []
    for i in range(count):
        person = f"{rng.choice(FIRST)} {rng.choice(LAST)}"
        other = rng.choice(LAST)
        text = (f"Gesprek met dhr. {person} op {rng.randint(1, 28)} maart 2021. "
                f"Belt terug via 06-{rng.randint(10000000, 99999999)}.\\nVervolg: {other} komt ook.")
        if i == 57:
            lines.append('{"pid": "kapot"')
        elif i % 23 == 0:
            lines.append(f'{{"tekst": "{text}", "bron": {i}}}')
        else:
            lines.append(f'{{"pid": "p{rng.randint(1, 15)}", "tekst": "{text}", "bron": {i}}}')
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def test_dask_on_two_local_workers_equals_the_cli(tmp_path):
    notes = tmp_path / "notes.jsonl"
    generated_notes(notes)
    cli = subprocess.run([os.environ["NIMBREL_CLI"], "--jsonl", str(notes), "--text-field", "tekst",
                          "--group-by", "pid", "--jobs", "2", "--output-dir", str(tmp_path / "cli")],
                         capture_output=True, text=True)
    assert cli.returncode == 1, cli.stderr  # the broken line
    assert "regel 58" in cli.stderr
    cli_output = cli.stdout.splitlines()[0]

    out = tmp_path / "dask.jsonl"
    example = os.path.join(source_dir(), "examples", "dask_anonymize.py")
    # Small partitions, so that one patient's notes lie in several of them.
    run = subprocess.run([sys.executable, example, str(notes), str(out), "--text-field", "tekst",
                          "--group-by", "pid", "--local-workers", "2", "--blocksize", "4000"],
                         capture_output=True, text=True, timeout=300)
    assert run.returncode == 1, run.stderr
    assert "regel 58" in run.stderr
    with open(cli_output, "rb") as f:
        expected = f.read()
    assert out.read_bytes() == expected
    assert expected.count(b"\n") == 239
