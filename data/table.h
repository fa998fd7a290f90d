// Tables: text files of rows whose fields a separator splits (a comma, a
// semicolon, a tab or blanks), with quoted fields as spreadsheets write
// them, an optional first row of column names, blank lines and "#" comment
// lines. Each chosen y column becomes a graph of its own against the chosen
// x column. A file whose name ends in .csv or .tsv (any case) is a table;
// any file is one when a separator is given.
#pragma once

#include <cstdint>

#include "state/state.h"

// The separator a table is read with; TABLE_SNIFFED has it found from the
// file's first lines (a comma, a semicolon or a tab).
#define TABLE_SNIFFED 1
#define TABLE_BLANKS ' '  // one or more blanks or tabs, leading blanks ignored

#define TABLE_COLUMNS_TEXT_MAX 256

// How the command line asks tables to be read. A separator of 0 and no
// columns read them as their names say.
struct TableChoice {
  int separator;                         // 0, ',', ';', '\t' or TABLE_BLANKS
  char columns[TABLE_COLUMNS_TEXT_MAX];  // "X:Y[,Y...]", numbers from 1 or header names; "" for the default
};

// Whether `text` reads as a column choice: X:Y[,Y...] with at most
// MAX_GRAPHS y columns, each a number from 1 or a name, none empty.
int IsTableColumnsText(const char* text);

// The separator of --separator's word (",", ";", "tab" or "space"); 0 for
// any other word.
int TableSeparatorOfWord(const char* word);

// How the file is read: as a data file (0), or as a table with this
// separator (TABLE_SNIFFED for a .csv name, a tab for .tsv, the choice's
// separator whenever it gives one, blanks for any other file when the
// choice gives columns). A table of blanks takes ";" lines as comments too.
int TableSeparatorFor(const char* fileName, const TableChoice* choice);

// Loads the file as its name and the choice say: a data file as
// LoadDataFile does, a table as LoadTableFileInChunks. Returns how many
// graphs were added (1 for a data file), 0 when the load failed and left
// everything as it was, with the reason recorded (state/failure.h): a data
// file's, or a table's own FAILURE_TABLE_* with its line.
int LoadGraphFile(const char* fileName, const TableChoice* choice);

// Loads the table as one graph for each chosen y column, all of them or
// none, with the file cut into `chunkCount` chunks (0: as many as the
// processors and the size call for) read by a thread each; the result is
// the same for every count. `separator` is a character of TableChoice or
// TABLE_SNIFFED. The graphs get the default style.
int LoadTableFileInChunks(const char* fileName, int separator, const char* columns, int chunkCount);

// Reads graph `slotNumber` again from its file, in place: a data file as
// ReloadDataFile does, a table's column as it was chosen; the style and the
// name stay. Returns 1, or 0 with the graph as it was and the reason
// recorded as a load records it; `*sizeRead` (when given) is the length of the file read. The
// data range is not folded again.
int ReloadGraph(SHORT slotNumber, uint64_t* sizeRead = nullptr);

// The points of the table rows of the graph's column from byte `from` of
// its file (the start of a row) on, up to the last whole row that ends by
// byte `limit`, in heap arrays the caller frees; a row number counts on
// from `firstRow`. `*rows` counts the rows read, left out or not, and `*to`
// is set past the last. Returns 1, or 0 when a row holds too few fields or
// the file cannot be read.
int ReadAppendedTableRows(const GraphSlot* slot, uint64_t firstRow, uint64_t from, uint64_t limit, double** x,
                          double** y, size_t* count, uint64_t* rows, uint64_t* to);

// What the last table that loaded left out: for each of its graphs in
// order, its column's name, the rows whose field was empty or no number, and
// the line of the first of them.
struct TableLeftOut {
  int graphCount;
  uint64_t rowsRead;  // the table's rows, left out or not
  char names[MAX_GRAPHS][64];
  uint64_t rows[MAX_GRAPHS];
  uint64_t firstLine[MAX_GRAPHS];
};
void QueryTableLeftOut(TableLeftOut* leftOut);
