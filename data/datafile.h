// Data files: the line kinds, the style directives and the loader that turns
// a file into the next graph of the graph table.
#pragma once

#include <cstdint>

#include "state/failure.h"
#include "state/state.h"

// Loads the named file as graph graphTable.graphCount. Returns 1 when the
// table grew by that graph, 0 when the load failed; a failure leaves the
// graph table and the data range exactly as they were, and records why
// (state/failure.h): FAILURE_NO_MEMORY_FOR_FILE when memory could not be had
// for the file, else FAILURE_FILE_FORMAT (the file cannot be read or holds
// fewer than two data lines, or the graph table is full). An empty file is
// first handed to the system editor, which the load waits for. The slot
// keeps the name as given and, as its file path, the real path of the
// name's folder at the time of the load with the file's own name behind it.
int LoadDataFile(const char* fileName);

// Reads the slot's data file (its filePath) again into the slot, as a load
// reads it: its points and their noted range; its style and names stay as
// they are, whatever directives the file now holds. An empty file fails
// (the editor is not started). Returns 1, or 0 with the slot untouched and
// the reason recorded as a load records it. The data range is left to the caller.
// `*sizeRead` (when given) is the length of the file as it was read.
int ReloadDataFile(GraphSlot* slot, uint64_t* sizeRead = nullptr);

// Whether the last data file LoadDataFile or ReloadDataFile read had one
// column (its points drawn against their numbers).
int QueryLoadOneColumn();

// The two numbers of the data lines from byte `from` of the file (the
// start of a line) on, up to the last whole line that ends by byte `limit`,
// as a load reads them, in a heap array the caller frees; `*to` is set past
// that line (to `from` when there is none).
// Returns 1, or 0 when the file cannot be read or memory cannot be had.
struct FilePoint;
int ReadAppendedDataLines(const char* filePath, uint64_t from, uint64_t limit, FilePoint** points, size_t* count,
                          uint64_t* to);

// LoadDataFile with the file cut into `chunkCount` chunks (at most 64),
// each scanned by a thread of its own; the result is the same for every
// count. LoadDataFile, which passes 0, takes one chunk per processor the
// process may use, and fewer for a small file. For tests.
int LoadDataFileInChunks(const char* fileName, int chunkCount);

// A data file's graph read beside the graph table, and why it was not.
struct DataFileRead {
  GraphSlot slot;  // the graph with the default style under its file's directives, its range noted
  ULONG failure;   // FAILURE_FILE_FORMAT, FAILURE_NO_MEMORY_FOR_FILE, or FAILURE_EMPTY_FILE: nothing was read
  uint64_t extraLine;  // the first data line (from 1) holding more than its numbers (a third number,
                       // a separator, any other text); 0 when none does
  int oneColumn;       // the graph is drawn against the line numbers
};

// Reads the named file as LoadDataFile does, in `chunkCount` chunks (0: as
// LoadDataFile takes them), into the caller's own record: 1 when
// read->slot holds the graph and owns its arrays and names, 0 with
// read->failure telling why not (an empty file is not handed to the
// editor). It reads and writes no process-wide record, not even the
// thread's failure record, and starts no program, so that any thread may
// call it.
int ReadDataFile(const char* fileName, int chunkCount, DataFileRead* read);

// Puts a graph ReadDataFile read into the graph table as graph
// graphTable.graphCount, as LoadDataFile ends: its range is folded into the
// data range and copied into the options. The table takes what the slot
// owns. 0, with that released, when the table is full.
int AddReadGraph(GraphSlot* slot);

// 1 for a data line: its first character is neither ';' nor '#' and it holds
// a decimal digit somewhere.
int IsDataLine(const char* line);

// 1 when some piece of the text (cut as the loader cuts a file) is a data
// line: the text may be the start of a data file. A PFNSTAGEHEAD, for the
// staging of streams.
BOOL HoldsDataLine(const char* text, ULONG length);

// 1 for a directive line: it starts with '#' and holds "COLOR", "LINE" or
// "MARKER" (upper case). No effect.
int IsDirectiveLine(const char* line);

// Applies a directive line to the style of slot graphTable.graphCount and
// returns 1; returns 0 and changes nothing for any other line, and when the
// table is full.
int ParseDirective(const char* line);

// Folds slot `slotNumber` into the data range (which slot 0 first resets to
// +-1.0e20) and copies the range into the axis fields of the options. Points
// with an infinite or NaN value are left out.
void UpdateDataRange(SHORT slotNumber);

// Folds the data range again from every graph, in order (from the range
// noted in a slot where there is one), and copies it into the axis range as
// a load does: after reloads it widens or narrows to the graphs' points.
void RefoldDataRange();

// Copies the data range into the axis fields of the options, as every load
// does: for a load that ran before the options were read.
void CopyDataRangeToOptions();

// The three styles a directive sets.
#define STYLE_COLOR 0
#define STYLE_LINE 1
#define STYLE_MARKER 2

// The code of the directive keyword `word` of `style`, the whole word in any
// case ("dark_red"); 0 when it is no keyword of that style.
int FindStyleKeyword(int style, const char* word, LONG* code);

// The keyword number `index` of `style`, in the order of its table; null
// past the last.
const char* StyleKeywordAt(int style, size_t index);

// The style codes of a new graph and the code a directive with no keyword
// gives.
#define DEFAULT_LINE_TYPE 7
#define DEFAULT_MARKER_SYMBOL 0
#define DEFAULT_COLOR (-1)
