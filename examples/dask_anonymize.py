#!/usr/bin/env python3
"""Anonymizes a JSON Lines dataset in partitions on a Dask cluster.

Every worker loads the nimbrel module and one Anonymizer of its own. With
--group-by, the records that share the group field's value are anonymized
with one numbering context, in input order, wherever their partitions lie,
so the result equals that of

    nimbrel-cli --jsonl INPUT --text-field FIELD --group-by GROUP

Runs on a local cluster of two worker processes by default, or on a running
scheduler with --scheduler tcp://HOST:8786 (the workers must be able to
import nimbrel and read INPUT).
"""

import argparse
import hashlib
import json
import os
import sys
import tempfile

import dask
import dask.bag as db
from dask.distributed import Client, LocalCluster

_ANONYMIZERS = {}


def _anonymizer(lists, disabled):
    """One Anonymizer per worker process and configuration."""
    key = (tuple(sorted(lists.items())), tuple(sorted(disabled)))
    if key not in _ANONYMIZERS:
        import nimbrel

        _ANONYMIZERS[key] = nimbrel.Anonymizer(lists=lists, disabled=set(disabled))
    return _ANONYMIZERS[key]


def _split(raw):
    """A line without its line end, and that line end."""
    if raw.endswith("\r\n"):
        return raw[:-2], "\r\n"
    if raw.endswith("\n"):
        return raw[:-1], "\n"
    return raw, "\n"


def _records(lines, part, group_by):
    """Tags each non-blank line with its place (partition, index) and group."""
    out = []
    for i, raw in enumerate(lines):
        line, eol = _split(raw)
        if not line.strip(" \t"):
            continue
        group = ("", part, i)  # numbered on its own
        if group_by:
            try:
                record = json.loads(line.lstrip("\ufeff"))
                if isinstance(record, dict) and group_by in record:
                    group = ("=", json.dumps(record[group_by], sort_keys=True))
            except ValueError:
                pass
        out.append((group, (part, i), line, eol))
    return out


def _anonymize_records(records, text_field, lists, disabled):
    """Anonymizes records in input order, with one numbering per group."""
    import nimbrel

    anonymizer = _anonymizer(lists, disabled)
    contexts = {}
    out = []
    for group, place, line, eol in sorted(records, key=lambda r: r[1]):
        context = None
        if group[0] == "=":
            context = contexts.setdefault(group, nimbrel.NumberingContext())
        try:
            out.append((place, True, anonymizer.anonymize_json_line(line, text_field, context=context) + eol))
        except (ValueError, UnicodeError, TypeError) as e:
            out.append((place, False, str(e)))
    return out


def _stable_hash(group):
    """The same number in every worker process (str hashes differ per process)."""
    return int.from_bytes(hashlib.blake2b(repr(group).encode(), digest_size=8).digest(), "big")


def _count(lines):
    return len(lines)


def anonymize_jsonl(client, input_path, output_path, text_field, group_by=None, lists=None, disabled=(),
                    blocksize="64MiB"):
    """Returns the failed records as (line number, reason); writes the rest."""
    lists = dict(lists or {})
    disabled = list(disabled)
    parts = db.read_text(input_path, blocksize=blocksize, encoding="utf-8",
                         errors="surrogateescape").to_delayed()
    tagged = db.from_delayed([dask.delayed(_records)(p, n, group_by) for n, p in enumerate(parts)])
    counts = [dask.delayed(_count)(p) for p in parts]
    if group_by:
        # A group's records come together from every partition (a shuffle);
        # records of other groups that share the hash come along and keep
        # their own numbering.
        groups = tagged.groupby(lambda r: _stable_hash(r[0]))
        results = groups.map(lambda g: _anonymize_records(g[1], text_field, lists, disabled)).flatten()
    else:
        results = tagged.map_partitions(lambda recs: _anonymize_records(recs, text_field, lists, disabled))
    done, counts = dask.compute(results, counts, scheduler=client.get)
    offsets = [0]
    for n in counts:
        offsets.append(offsets[-1] + n)

    failures = []
    # Whole or not at all: a temporary sibling, then the final name, which
    # must not exist yet.
    folder, name = os.path.split(os.path.abspath(output_path))
    fd, temp = tempfile.mkstemp(prefix="." + name + ".", dir=folder)
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="") as out:
            for (part, i), ok, text in sorted(done, key=lambda r: r[0]):
                if ok:
                    out.write(text)
                else:
                    failures.append((offsets[part] + i + 1, text))
            out.flush()
            os.fsync(out.fileno())
        os.link(temp, output_path)
    finally:
        os.unlink(temp)
    return failures


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input", help="JSON Lines file")
    parser.add_argument("output", help="file to create; an existing file is not replaced")
    parser.add_argument("--text-field", required=True)
    parser.add_argument("--group-by")
    parser.add_argument("--patients")
    parser.add_argument("--employees")
    parser.add_argument("--locations")
    parser.add_argument("--disable", action="append", default=[])
    parser.add_argument("--scheduler", help="address of a running Dask scheduler")
    parser.add_argument("--local-workers", type=int, default=2)
    parser.add_argument("--blocksize", default="64MiB", help="partition size, e.g. 64MiB")
    args = parser.parse_args(argv)

    lists = {k: v for k, v in (("patient", args.patients), ("medewerker", args.employees),
                               ("locatie", args.locations)) if v}
    blocksize = int(args.blocksize) if args.blocksize.isdigit() else args.blocksize
    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        cluster = LocalCluster(n_workers=args.local_workers, threads_per_worker=1, processes=True,
                               dashboard_address=None)
        client = Client(cluster)
    try:
        failures = anonymize_jsonl(client, args.input, args.output, args.text_field, args.group_by, lists,
                                   args.disable, blocksize)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    for line, reason in failures:
        print(f"{args.input}, regel {line}: {reason}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
