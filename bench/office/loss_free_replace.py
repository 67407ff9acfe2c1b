#!/usr/bin/python3
"""Loss-free or untouched: runs a text replace through plenwick-batch over writable copies of
every .doc/.dot/.rtf/.odt file of the corpus (all its folders) and sorts the documents by
what happened: written (the save passed the content check), not written (no match, so
nothing changed), refused because the save would lose content (with what), or failed for
another reason. A refused or failed document must keep its bytes and modification time.

Usage: bench/office/loss_free_replace.py [--batch build/plenwick-batch] [--corpus DIR]
                                         [--find the] [--replace the] [--details]
"""
import argparse, collections, csv, hashlib, json, os, re, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXTENSIONS = ('.doc', '.dot', '.rtf', '.odt')
PAST = 1_000_000_000_000_000_000


def stamp(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest(), os.stat(path).st_mtime_ns


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--batch', default=os.path.join(ROOT, 'build', 'plenwick-batch'))
    parser.add_argument('--corpus', default=os.path.join(ROOT, '..', 'shared', 'corpus'))
    parser.add_argument('--find', default='the')
    parser.add_argument('--replace', default='the')
    parser.add_argument('--details', action='store_true', help='one line per document')
    opts = parser.parse_args()

    passwords = {}
    table = os.path.join(opts.corpus, 'ENCRYPTED.tsv')
    if os.path.isfile(table):
        with open(table, newline='') as f:
            passwords = {r['file']: r['password'] for r in csv.DictReader(f, delimiter='\t')}

    work = tempfile.mkdtemp(prefix='plenwick-loss-free-')
    copies = {}  # copy -> corpus-relative name
    for base, _, names in os.walk(opts.corpus):
        for name in sorted(names):
            if not name.lower().endswith(EXTENSIONS):
                continue
            rel = os.path.relpath(os.path.join(base, name), opts.corpus)
            target = os.path.join(work, rel.replace(os.sep, '__'))
            shutil.copyfile(os.path.join(opts.corpus, rel), target)
            os.chmod(target, 0o644)
            os.utime(target, ns=(PAST, PAST))
            copies[target] = rel
    before = {p: stamp(p) for p in copies}
    task = json.dumps({'kind': 'tkReplaceText', 'FindText': opts.find, 'ReplaceText': opts.replace})

    results = {}
    started = time.time()
    groups = collections.defaultdict(list)  # password -> files
    for copy, rel in copies.items():
        groups[passwords.get(rel, '')].append(copy)
    for password, files in groups.items():
        args = [opts.batch, '--json', '--filter', '*', '--task', task]
        if password:
            args += ['--password', password]
        out = subprocess.run(args + files, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True).stdout
        for line in out.splitlines():
            if line.startswith('{'):
                r = json.loads(line)
                results[r['path']] = r
    seconds = time.time() - started

    kinds = collections.Counter()
    reasons = collections.Counter()
    lost_kinds = collections.Counter()
    untouched_violations = []
    for copy, rel in sorted(copies.items(), key=lambda c: c[1]):
        r = results.get(copy, {'status': 'failed', 'error': 'not processed'})
        changed = stamp(copy) != before[copy]
        if r['status'] == 'ok':
            kind = 'written, nothing lost' if changed else 'no match, not written'
        elif 'would drop' in (r['error'] or ''):
            kind = 'refused: would lose content'
            for item in re.search(r'would drop (.*?); ', r['error']).group(1).split(', '):
                lost_kinds[re.sub(r'^\d+ ', '', item).rstrip('s')] += 1
        else:
            kind = 'failed otherwise'
            reasons[re.sub(r'"[^"]*"', '"..."', r['error'] or '')] += 1
        if r['status'] != 'ok' and changed:
            untouched_violations.append(rel)
        kinds[kind] += 1
        if opts.details:
            print(f'{kind:28} {rel}  {r.get("error") or ""}')

    print(f'{len(copies)} documents (.doc/.dot/.rtf/.odt) of the corpus, replace '
          f'"{opts.find}" -> "{opts.replace}", {seconds:.0f} s')
    for kind, n in sorted(kinds.items()):
        print(f'  {n:4}  {kind}')
    if lost_kinds:
        print('content the refused saves would have lost (documents):')
        for what, n in lost_kinds.most_common():
            print(f'  {n:4}  {what}')
    if reasons:
        print('other failures:')
        for why, n in reasons.most_common():
            print(f'  {n:4}  {why}')
    for rel in untouched_violations:
        print('CHANGED although it failed:', rel)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if untouched_violations else 0


if __name__ == '__main__':
    sys.exit(main())
