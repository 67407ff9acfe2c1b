#include "usage_text.h"

namespace plenwick::cli {

const char* UsageText() {
  return R"(Usage: plenwick-batch [OPTIONS] PATH...

Applies a list of tasks to every document found under each PATH (a document or a
folder), saving each document over itself, and prints the count report. With a
password, every processed document is saved protected with it.

Options:
  --filter PATTERN   file-name pattern for folders (repeatable, or several joined by
                     ";"; * and ?, any case; "*.doc" also finds .docx as on Windows);
                     default: *.docx *.docm *.doc
  --no-subfolders    search only the folders themselves
  --password TEXT    document password (or set PLENWICK_PASSWORD, which stays out of
                     the process list); documents are saved protected with it
  --backup           copy each document to old_<name> beside it just before it is
                     saved (a document that fails or that nothing changed keeps its
                     earlier backup)
  --keep-backups     with --backup (implied): keep every earlier backup; the new one
                     takes the next free name old_<name>, old_2_<name>, old_3_<name>...
  --task JSON        one task, e.g. '{"kind": "tkReplaceText", "FindText": "a",
                     "ReplaceText": "b"}' (repeatable; tasks run in the order given)
  --tasks FILE       a JSON file holding a task object or an array of them
  --replace-list FILE
                     one tkReplaceText task per row of a two-column file (find text,
                     replacement text; comma- or tab-separated, UTF-8, optional
                     header row "Find,Replace"), in file order
  --match-case       tasks of --replace-list match case
  --whole-words      tasks of --replace-list find whole words only
  --everywhere       tasks of --replace-list replace in every story (headers,
                     footers, notes, comments, text boxes)
  --wildcards        tasks of --replace-list use Word's wildcards (? * [a-z] @ {n,m}
                     < > and groups, \1 to \9 in the replacement); matches case
  --report FILE      also write the report as a rich-text (RTF) file
  --json             print one JSON object per document instead of the report
  --dry-run          preview: run every task but save, back up and protect nothing;
                     the report tells what a real run would change
  --csv FILE         also write one row per document as a spreadsheet (CSV, UTF-8)
  --jobs N           process N documents at once, each worker with its own word
                     processor (default: the number of cores; Word over COM: 1)
  --engine NAME      the engine that does the work: auto (default: Microsoft Word
                     where it can be started, else the built-in engine, which hands
                     Word 97-2003, RTF and OpenDocument files that a task changes to
                     LibreOffice), builtin (never another program: such files fail
                     when a task would change them), word, or libreoffice (every
                     document). An engine that cannot start fails the run before any
                     document is touched
  --timeout SECONDS  a document that takes longer in Word or LibreOffice fails and
                     that word processor is ended (default 120); a save in progress
                     has its own limit, five times as long, and is never cut short
                     by this one
  --exclude PATTERN  leave out file names matching PATTERN in folders (repeatable)
  --include-backups  also find old_* files in folders: the backups this program
                     makes, which folder searches leave out by default
  --files-from FILE  also process the paths listed in FILE, one per line ("-": read
                     standard input); --null: the paths are separated by NUL characters
  --shard K/N        process only part K of N of the document list (every N-th
                     document from the K-th: N machines that see the same list each
                     take their own part)
  --journal FILE     append one JSON line per finished document to FILE; a run with
                     the same journal skips the documents it lists and reports them too
  --report-from-json FILE...
                     run nothing: build the report from --json output or journals of
                     several runs (shards); the remaining arguments are those files
  --history DIR      keep a record of the run in a folder of its own under DIR (named
                     after the date and time): the report, the CSV, the JSON lines, the
                     tasks, and each saved document with its backup, for --undo
  --keep-runs N      with --history: keep only the newest N records in DIR (default:
                     every record is kept)
  --undo RUN_FOLDER  run nothing: put back each document the recorded run saved from
                     the backup it made (--backup), unless the document was changed
                     since; the documents left as they are are listed
  -h, --help         show this text

Task kinds: tkSetFontSize tkReplaceFontSize tkReplaceFont tkWordCount tkLetterCount
tkRemoveHighlighting tkReplaceText tkReplaceTextAndFont (or 0 to 7). Other keys are
task fields: Size NewSize FontName NewFontName Bold NewBold Italic NewItalic Underline
NewUnderline IncludeNotes IncludeSpaces FindText ReplaceText TextSize NewTextSize
TextFontName NewTextFontName TextBold NewTextBold TextItalic NewTextItalic TextUnderline
NewTextUnderline TextFind TextReplace MatchCase WholeWords Everywhere
MatchWildcards.

Exit status: 0 every document processed, 1 a document failed, 2 usage error,
128 + the signal when Ctrl-C or SIGTERM interrupted the run (after its current document).
)";
}

}  // namespace plenwick::cli
