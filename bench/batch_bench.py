#!/usr/bin/env python3
"""Batch throughput of nimbrel-cli, the Python module and the Dask example.

Usage: batch_bench.py BUILD_DIR [--notes N] [--skip-dask]

Generates N notes of about 2 KB (default 10,000) from nimbrel-bench's
generated text, as one JSON Lines file with a patient id per note, and
reports, with MB = 10^6 bytes of input:
  - nimbrel-cli --jobs 1 and --jobs 2 (notes/s, MB/s, peak memory);
  - the machine's own control: two --jobs 1 runs at once beside one alone;
  - peak memory with a quarter of the notes beside all of them;
  - the cost of one Python call on a 1 KB note beside the engine's own time;
  - the Dask example on two local workers beside the CLI with --jobs 2.
Times are wall-clock; the machine may be shared, so the load average at the
start and the end is printed too.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time


def load():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def make_notes(build, folder, count):
    text_path = os.path.join(folder, "generated.txt")
    subprocess.run([os.path.join(build, "bin", "nimbrel-bench"), "--mb", str(max(1, count * 2200 // 10**6 + 1)),
                    "--repeat", "1", "--keep", text_path], check=True, capture_output=True)
    with open(text_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    notes, cur = [], []
    size = 0
    for line in lines:
        cur.append(line)
        size += len(line.encode()) + 1
        if size >= 2000:
            notes.append("\n".join(cur))
            cur, size = [], 0
            if len(notes) == count:
                break
    rng = random.Random(5)
    path = os.path.join(folder, f"notes{count}.jsonl")
    with open(path, "w", encoding="utf-8") as f:
        for i, n in enumerate(notes):
            f.write(json.dumps({"pid": f"p{rng.randint(1, max(1, count // 4))}", "tekst": n, "nr": i},
                               ensure_ascii=False) + "\n")
    return path, len(notes)


def timed(cmds, env):
    """Runs the commands at once; wall seconds, peak memory (MiB), exit status
    and processor seconds (user and system) of each."""
    start = time.perf_counter()
    procs = [subprocess.Popen(c, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for c in cmds]
    out = []
    for p in procs:
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        out.append((time.perf_counter() - start, usage.ru_maxrss / 1024, p.returncode,
                    usage.ru_utime + usage.ru_stime))
    return out


def cli(build, path, out, jobs, group=True):
    c = [os.path.join(build, "bin", "nimbrel-cli"), "--jsonl", path, "--text-field", "tekst",
         "--jobs", str(jobs), "--output-dir", out]
    return c + (["--group-by", "pid"] if group else [])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--notes", type=int, default=10000)
    ap.add_argument("--skip-dask", action="store_true")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    print(f"load average at start: {load()}  cores: {os.cpu_count()}")

    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, LOCALAPPDATA=os.path.join(tmp, "appdata"))
        path, n = make_notes(build, tmp, args.notes)
        mb = os.path.getsize(path) / 1e6
        print(f"notes: {n}, {mb:.1f} MB")
        timed([cli(build, path, os.path.join(tmp, "warm"), 1)], env)  # seeds the engine cache

        results = {}
        for jobs in (1, 2):
            secs, rss, rc, cpu = timed([cli(build, path, os.path.join(tmp, f"j{jobs}"), jobs)], env)[0]
            results[jobs] = secs
            print(f"cli --jobs {jobs}: {secs:.2f} s  {n / secs:.0f} notes/s  {mb / secs:.2f} MB/s  "
                  f"processor {cpu:.2f} s  peak {rss:.0f} MiB  exit {rc}")
        print(f"speed-up --jobs 2 / --jobs 1: {results[1] / results[2]:.2f}x")

        both = timed([cli(build, path, os.path.join(tmp, f"pair{i}"), 1) for i in range(2)], env)
        slowest = max(r[0] for r in both)
        print(f"control: two --jobs 1 runs at once: {slowest:.2f} s vs one alone {results[1]:.2f} s "
              f"-> the machine gives {2 * results[1] / slowest:.2f}x for two processes")

        quarter, qn = make_notes(build, os.path.join(tmp), max(1, args.notes // 4))
        for p, count in ((quarter, qn), (path, n)):
            rss = timed([cli(build, p, os.path.join(tmp, f"mem{count}"), 2)], env)[0][1]
            print(f"peak memory, --jobs 2, {count} notes: {rss:.0f} MiB")

        sys.path.insert(0, os.path.join(build, "python"))
        os.environ["LOCALAPPDATA"] = env["LOCALAPPDATA"]
        import nimbrel
        a = nimbrel.Anonymizer()
        with open(path, encoding="utf-8") as f:
            note = json.loads(f.readline())["tekst"]
        note = note.encode()[:1000].decode(errors="ignore")
        a.anonymize(note)
        # Blocks of module calls and of core calls in turn, the fastest
        # block of each counting, so that a busy machine weighs on both.
        reps, per_call, engine_own = 300, float("inf"), float("inf")
        a._time_calls(note, 100)
        for _ in range(7):
            t = time.perf_counter()
            for _ in range(reps):
                a.anonymize(note)
            per_call = min(per_call, (time.perf_counter() - t) / reps)
            engine_own = min(engine_own, a._time_calls(note, reps))
        t = time.perf_counter()
        for _ in range(reps):
            a.anonymize("")
        empty = (time.perf_counter() - t) / reps
        print(f"python, 1 KB note: {per_call * 1e6:.1f} us per call; the core alone {engine_own * 1e6:.1f} us "
              f"per call; overhead {max(0.0, per_call - engine_own) * 1e6:.1f} us; "
              f"an empty call {empty * 1e6:.1f} us")

        if not args.skip_dask:
            sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))
            from dask.distributed import Client, LocalCluster
            import dask_anonymize
            os.environ["PYTHONPATH"] = os.path.join(build, "python")
            with LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
                    Client(cluster) as client:
                for group in (False, True):
                    out = os.path.join(tmp, f"dask{int(group)}.jsonl")
                    t = time.perf_counter()
                    dask_anonymize.anonymize_jsonl(client, path, out, "tekst", "pid" if group else None,
                                                   blocksize="4MiB")
                    secs = time.perf_counter() - t
                    csecs = timed([cli(build, path, os.path.join(tmp, f"c{int(group)}"), 2, group)], env)[0][0]
                    print(f"dask, 2 local workers, {'--group-by pid' if group else 'no grouping'}: {secs:.2f} s "
                          f"{mb / secs:.2f} MB/s (cluster already up); cli --jobs 2: {csecs:.2f} s "
                          f"{mb / csecs:.2f} MB/s")
    print(f"load average at end: {load()}")


if __name__ == "__main__":
    main()
