// The table loader. A table is read byte by byte through one small state
// machine (line start, field start, unquoted field, quoted field, a quote
// in a quoted field, comment line). The file is cut into chunks; a first
// pass finds, for each chunk and each state it may begin in, the state it
// ends in, so that the state at every chunk's start is known without
// reading the file in order; a second pass reads the rows that begin in
// each chunk. Both passes run a thread per chunk.
//
// Sections: separators and columns; the state machine; the head of the
// file; the chunks; the graphs.
#include "data/table.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <strings.h>
#include <vector>

#include "data/datafile.h"
#include "data/parallel.h"
#include "data/sort.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_memory.h"
#include "platform/dos/dos_read.h"
#include "state/failure.h"

namespace {

// Whether every x of the slot is finite and none is below the one before it.
bool XValuesAscend(const GraphSlot& slot) {
  for (LONG i = 0; i < slot.pointCount; i++)
    if (!std::isfinite(slot.xValues[i]) || (i > 0 && slot.xValues[i] < slot.xValues[i - 1])) return false;
  return true;
}

TableLeftOut lastLeftOut = {};

// Records a failure that is not the table's own (FAILURE_FILE_FORMAT,
// FAILURE_NO_MEMORY_FOR_FILE) and returns 0.
int Fail(ULONG reason) {
  SetFailure(reason, reason == FAILURE_NO_MEMORY_FOR_FILE ? ENOMEM : 0);
  return 0;
}

bool EndsWith(const char* name, const char* ending) {
  size_t length = strlen(name), endingLength = strlen(ending);
  return length >= endingLength && strcasecmp(name + length - endingLength, ending) == 0;
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

// The columns of a choice, as written: the x column, then the y columns.
struct ColumnWords {
  std::string words[1 + MAX_GRAPHS];
  int count;  // x and y columns together
};

bool SplitColumns(const char* text, ColumnWords* words) {
  const char* colon = strchr(text, ':');
  if (colon == nullptr) return false;
  words->words[0].assign(text, (size_t)(colon - text));
  words->count = 1;
  const char* p = colon + 1;
  for (;;) {
    const char* comma = strchr(p, ',');
    size_t length = comma ? (size_t)(comma - p) : strlen(p);
    if (words->count == 1 + MAX_GRAPHS) return false;
    words->words[words->count++].assign(p, length);
    if (comma == nullptr) break;
    p = comma + 1;
  }
  for (int i = 0; i < words->count; i++)
    if (words->words[i].empty() || words->words[i].find(':') != std::string::npos) return false;
  return true;
}

// A column number from 1, digits only; 0 for a name.
long ColumnNumber(const std::string& word) {
  if (word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos) return 0;
  return strtol(word.c_str(), nullptr, 10);
}

}  // namespace

int IsTableColumnsText(const char* text) {
  ColumnWords words;
  if (strlen(text) >= TABLE_COLUMNS_TEXT_MAX || !SplitColumns(text, &words)) return 0;
  for (int i = 0; i < words.count; i++)
    if (words.words[i].find_first_not_of("0123456789") == std::string::npos && ColumnNumber(words.words[i]) < 1)
      return 0;
  return 1;
}

int TableSeparatorOfWord(const char* word) {
  if (strcmp(word, ",") == 0) return ',';
  if (strcmp(word, ";") == 0) return ';';
  if (strcasecmp(word, "tab") == 0) return '\t';
  if (strcasecmp(word, "space") == 0) return TABLE_BLANKS;
  return 0;
}

int TableSeparatorFor(const char* fileName, const TableChoice* choice) {
  if (choice != nullptr && choice->separator != 0) return choice->separator;
  if (EndsWith(fileName, ".csv")) return TABLE_SNIFFED;
  if (EndsWith(fileName, ".tsv")) return '\t';
  return choice != nullptr && choice->columns[0] != '\0' ? TABLE_BLANKS : 0;
}

void QueryTableLeftOut(TableLeftOut* leftOut) { *leftOut = lastLeftOut; }

// ---------------------------------------------------------------------------
// The state machine. Its state before a byte says where the byte stands;
// its action says what the byte does to the row being read.

namespace {

enum : unsigned char { S_LINE, S_START, S_FIELD, S_QUOTED, S_QUOTE, S_COMMENT, STATE_COUNT };
enum : unsigned char {
  A_NONE,
  A_CHAR,    // the byte belongs to the field
  A_OPEN,    // a quoted field begins
  A_FIELD,   // the field ends
  A_RECORD,  // the field and the row end
  A_BLANK,   // an empty line ends
};

struct Step {
  unsigned char state;
  unsigned char action;
};

bool IsLineEnd(unsigned char c) { return c == '\n' || c == '\r'; }

Step StepOf(unsigned char state, unsigned char c, int separator) {
  bool blanks = separator == TABLE_BLANKS;
  bool splits = blanks ? IsBlank(c) : c == separator;
  switch (state) {
    case S_LINE:
      if (IsLineEnd(c)) return {S_LINE, A_BLANK};
      if (c == '#' || (blanks && c == ';')) return {S_COMMENT, A_NONE};
      if (c == '"') return {S_QUOTED, A_OPEN};
      if (splits) return blanks ? Step{S_LINE, A_NONE} : Step{S_START, A_FIELD};
      return {S_FIELD, A_CHAR};
    case S_START:
      if (IsLineEnd(c)) return {S_LINE, A_RECORD};
      if (c == '"') return {S_QUOTED, A_OPEN};
      if (splits) return blanks ? Step{S_START, A_NONE} : Step{S_START, A_FIELD};
      return {S_FIELD, A_CHAR};
    case S_FIELD:
      if (IsLineEnd(c)) return {S_LINE, A_RECORD};
      if (splits) return {S_START, A_FIELD};
      return {S_FIELD, A_CHAR};
    case S_QUOTED:
      if (c == '"') return {S_QUOTE, A_NONE};
      return {S_QUOTED, A_CHAR};
    case S_QUOTE:
      if (c == '"') return {S_QUOTED, A_CHAR};
      if (IsLineEnd(c)) return {S_LINE, A_RECORD};
      if (splits) return {S_START, A_FIELD};
      return {S_FIELD, A_CHAR};
    default:
      return {IsLineEnd(c) ? S_LINE : S_COMMENT, A_NONE};
  }
}

struct Machine {
  int separator;
  Step steps[STATE_COUNT][256];
  bool plain[256];  // the byte goes on an unquoted field
};

void BuildMachine(Machine* machine, int separator) {
  machine->separator = separator;
  for (int state = 0; state < STATE_COUNT; state++)
    for (int c = 0; c < 256; c++) machine->steps[state][c] = StepOf((unsigned char)state, (unsigned char)c, separator);
  for (int c = 0; c < 256; c++)
    machine->plain[c] = machine->steps[S_FIELD][c].state == S_FIELD && machine->steps[S_FIELD][c].action == A_CHAR;
}

// Lines are counted as an editor counts them: a line feed, a carriage
// return and a line feed, or a carriage return alone ends one.
bool EndsLine(unsigned char previous, unsigned char c) { return c == '\r' || (c == '\n' && previous != '\r'); }

// Reads a stretch of the file a buffer at a time.
constexpr ULONG READ_BYTES = 1 << 18;
struct ByteReader {
  HFILE file;
  uint64_t position;  // of the next byte read from the file
  uint64_t end;       // the reader stops here
  unsigned char* buffer;
  size_t length;
  size_t at;
  int failed;
};

bool BeginReader(ByteReader* reader, HFILE file, uint64_t start, uint64_t end) {
  *reader = ByteReader{file, start, end, static_cast<unsigned char*>(malloc(READ_BYTES)), 0, 0, 0};
  return reader->buffer != nullptr;
}

// The next bytes, at least one; false at the end or after a failed read.
bool Refill(ByteReader* reader) {
  if (reader->position >= reader->end || reader->failed) return false;
  uint64_t wanted = reader->end - reader->position;
  ULONG got = 0;
  if (DosReadAt(reader->file, reader->position, reader->buffer, wanted < READ_BYTES ? (ULONG)wanted : READ_BYTES,
                &got) != NO_ERROR ||
      got == 0) {
    reader->failed = 1;
    return false;
  }
  reader->position += got;
  reader->length = got;
  reader->at = 0;
  return true;
}

// The byte at `offset`, or 0 when it cannot be read.
unsigned char ByteAt(HFILE file, uint64_t offset) {
  unsigned char c = 0;
  ULONG got = 0;
  DosReadAt(file, offset, &c, 1, &got);
  return got == 1 ? c : 0;
}

// ---------------------------------------------------------------------------
// Fields and numbers.

// The longest field whose text is kept: longer ones are no numbers.
constexpr size_t FIELD_KEPT = 120;

// A decimal of at most 15 digits without an exponent, from `text` to `end`
// (digits with at most one point, at least one digit): its mantissa and
// its power of ten are exact doubles, so their quotient is the correctly
// rounded value. False for any other text.
bool ReadShortDecimal(const char* text, const char* end, bool negative, double* value) {
  static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  uint64_t mantissa = 0;
  int digitCount = 0, fraction = -1;
  for (const char* p = text; p < end; p++) {
    if (*p >= '0' && *p <= '9') {
      mantissa = mantissa * 10 + (uint64_t)(*p - '0');
      if (++digitCount > 15) return false;
      if (fraction >= 0) fraction++;
    } else if (*p == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (digitCount == 0) return false;
  double number = (double)mantissa / powers[fraction > 0 ? fraction : 0];
  *value = negative ? -number : number;
  return true;
}

// The number a field holds, blanks around it aside: the decimal grammar of
// the data files (a decimal comma instead of the point when `comma`). False
// for an empty field, any other text and a number beyond the double range.
// The grammar is the conversion's own once a sign, if any, is followed by a
// digit or a point: no "inf", "nan" or hexadecimal form starts so.
bool ReadFieldNumber(const char* text, size_t length, bool comma, double* value) {
  while (length > 0 && IsBlank((unsigned char)text[0])) text++, length--;
  while (length > 0 && IsBlank((unsigned char)text[length - 1])) length--;
  if (length == 0 || length >= FIELD_KEPT) return false;
  char number[FIELD_KEPT];
  if (comma) {
    memcpy(number, text, length);
    for (size_t i = 0; i < length; i++)
      if (number[i] == ',') number[i] = '.';
    text = number;
  }
  const char* begin = text[0] == '+' ? text + 1 : text;
  const char* digits = begin[0] == '-' && begin == text ? begin + 1 : begin;
  if (digits == text + length || !((*digits >= '0' && *digits <= '9') || *digits == '.')) return false;
  if (ReadShortDecimal(digits, text + length, begin != digits, value)) return true;
  std::from_chars_result read = std::from_chars(begin, text + length, *value);
  return read.ec == std::errc() && read.ptr == text + length && std::isfinite(*value);
}

// ---------------------------------------------------------------------------
// The head of the file: the byte order mark, the separator when it is to be
// found, and the first row, which is the header when it is not numbers.

constexpr size_t SNIFF_BYTES = 1 << 16;
constexpr int SNIFF_LINES = 20;

// The separator of a .csv file: of comma, semicolon and tab, the one that
// every one of its first lines (blank and comment lines aside) holds as
// often and most often; on a tie the tab, then the semicolon (a semicolon
// table with decimal commas holds as many commas). A comma when none does.
int SniffSeparator(const unsigned char* text, size_t length) {
  const int candidates[] = {'\t', ';', ','};
  long counts[3] = {0, 0, 0};
  bool even[3] = {true, true, true};
  int lines = 0;
  size_t at = 0;
  while (at < length && lines < SNIFF_LINES) {
    size_t end = at;
    while (end < length && !IsLineEnd(text[end])) end++;
    size_t first = at;
    while (first < end && IsBlank(text[first])) first++;
    if (first < end && text[first] != '#') {
      for (int k = 0; k < 3; k++) {
        long count = 0;
        bool quoted = false;
        for (size_t i = at; i < end; i++) {
          if (text[i] == '"') quoted = !quoted;
          else if (!quoted && text[i] == candidates[k]) count++;
        }
        if (lines == 0) counts[k] = count;
        else if (count != counts[k]) even[k] = false;
      }
      lines++;
    }
    at = end + 1;
  }
  int best = -1;
  for (int k = 0; k < 3; k++)
    if (even[k] && counts[k] > 0 && (best < 0 || counts[k] > counts[best])) best = k;
  return best < 0 ? ',' : candidates[best];
}

struct Head {
  uint64_t dataStart;     // where the rows after the header begin
  uint64_t linesBefore;   // the line ends before dataStart
  uint64_t headerLine;    // the line of the first row
  std::vector<std::string> fields;  // of the first row
  bool header;            // the first row names the columns
};

// Reads up to the end of the first row.
bool ReadHead(HFILE file, uint64_t size, const Machine& machine, uint64_t start, Head* head) {
  ByteReader reader;
  if (!BeginReader(&reader, file, start, size)) return false;
  unsigned char state = S_LINE, previous = 0;
  uint64_t lines = 0, offset = start, rowStart = start, rowLines = 0;
  std::string field;
  std::vector<std::string> fields;
  bool done = false, any = false;
  auto endRow = [&](unsigned char before) {
    if (!(machine.separator == TABLE_BLANKS && before == S_START)) fields.push_back(field);
    field.clear();
    bool blank = fields.size() == 1 && fields[0].find_first_not_of(" \t") == std::string::npos;
    if (blank && before == S_FIELD) {
      fields.clear();
      return;
    }
    done = true;
  };
  while (!done) {
    if (reader.at == reader.length && !Refill(&reader)) break;
    unsigned char c = reader.buffer[reader.at++];
    if (state == S_LINE) {
      rowStart = offset;
      rowLines = lines;
    }
    Step step = machine.steps[state][c];
    switch (step.action) {
      case A_CHAR: field += (char)c; any = true; break;
      case A_OPEN: any = true; break;
      case A_FIELD: fields.push_back(field); field.clear(); any = true; break;
      case A_RECORD: endRow(state); break;
      default: break;
    }
    if (EndsLine(previous, c)) lines++;
    previous = c;
    offset++;
    state = step.state;
  }
  bool failed = reader.failed;
  free(reader.buffer);
  if (failed) return false;
  if (!done && (any || state != S_LINE) && state != S_COMMENT) endRow(state);
  head->fields = fields;
  head->headerLine = rowLines + 1;
  head->header = false;
  for (const std::string& f : fields) {
    double value;
    if (f.find_first_not_of(" \t") != std::string::npos && !ReadFieldNumber(f.data(), f.size(), false, &value) &&
        !ReadFieldNumber(f.data(), f.size(), machine.separator == ';', &value))
      head->header = true;
  }
  head->dataStart = head->header ? offset : rowStart;
  head->linesBefore = head->header ? lines : rowLines;
  return true;
}

// ---------------------------------------------------------------------------
// The columns of the graphs.

struct Columns {
  int x;  // -1: the row number
  int y[MAX_GRAPHS];
  int yCount;
  int needed;  // fields a row must hold: the highest chosen column and 1
  std::string names[MAX_GRAPHS];  // of the y columns, for the graphs' names
};

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ResolveColumns(const char* text, const Head& head, Columns* columns) {
  ColumnWords words;
  if (text == nullptr || text[0] == '\0') {
    bool one = head.fields.size() <= 1;
    words.count = 2;
    words.words[0] = one ? "" : "1";
    words.words[1] = one ? "1" : "2";
  } else if (!SplitColumns(text, &words)) {
    return Fail(FAILURE_FILE_FORMAT);
  }
  int found[1 + MAX_GRAPHS] = {};
  for (int i = 0; i < words.count; i++) {
    if (words.words[i].empty()) {
      found[i] = -1;
      continue;
    }
    long number = ColumnNumber(words.words[i]);
    if (number > 0) {
      found[i] = (int)number - 1;
      continue;
    }
    found[i] = -2;
    for (size_t f = 0; head.header && f < head.fields.size() && found[i] == -2; f++)
      if (Trimmed(head.fields[f]) == words.words[i]) found[i] = (int)f;
    if (found[i] == -2) {
      SetTableFailure(FAILURE_TABLE_NO_COLUMN, head.headerLine, 0, 0, words.words[i].c_str());
      return false;
    }
  }
  columns->x = found[0];
  columns->yCount = words.count - 1;
  columns->needed = found[0] + 1;
  for (int i = 0; i < columns->yCount; i++) {
    int y = columns->y[i] = found[i + 1];
    if (y + 1 > columns->needed) columns->needed = y + 1;
    bool named = head.header && (size_t)y < head.fields.size() && !Trimmed(head.fields[(size_t)y]).empty();
    columns->names[i] = named ? Trimmed(head.fields[(size_t)y]) : "column " + std::to_string(y + 1);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The chunks.

// Rows of numbers, block after block, each row the x value and the y
// values (NaN for a field left out); a block is a memory object of its own.
constexpr size_t BLOCK_VALUES = size_t(1) << 20;
struct RowBlock {
  RowBlock* next;
  size_t count;  // values in use
  double values[BLOCK_VALUES];
};

struct TableChunk {
  HFILE file;
  uint64_t start;
  uint64_t end;
  int last;
  // The first pass: the state at the end for each state at the start, and
  // the line ends.
  unsigned char endStates[STATE_COUNT];
  uint64_t lineEnds;
  // Known before the second pass.
  unsigned char startState;
  uint64_t linesBefore;
  // The second pass.
  uint64_t rows;
  uint64_t points[MAX_GRAPHS];
  uint64_t leftOut[MAX_GRAPHS];
  uint64_t firstLeftOut[MAX_GRAPHS];  // the line; 0 when none
  uint64_t shortLine;                 // the first row that holds too few fields; 0 when none
  uint64_t lastLine;                  // of the file, when the chunk read to its end
  int wholeRowsOnly;                  // a row the end cuts off is not read
  uint64_t settled;                   // past the last byte read that ended a line outside quotes
  long shortFields;
  RowBlock* firstBlock;
  RowBlock* lastBlock;
  int failed;
  int noMemory;
};

// The state after the bytes from `state` on. In a quoted field only a
// quote changes the state, so the search jumps to the next one.
unsigned char RunStates(const Machine& machine, unsigned char state, const unsigned char* bytes, size_t length) {
  for (size_t i = 0; i < length; i++) {
    if (state == S_QUOTED) {
      const void* quote = memchr(bytes + i, '"', length - i);
      if (quote == nullptr) return S_QUOTED;
      i = (size_t)(static_cast<const unsigned char*>(quote) - bytes);
    }
    state = machine.steps[state][bytes[i]].state;
  }
  return state;
}

// The line ends among the bytes, `previous` the byte before them.
uint64_t CountLineEnds(const unsigned char* bytes, size_t length, unsigned char previous) {
  uint64_t feeds = 0, returns = 0;
  for (size_t i = 0; i < length; i++) {
    feeds += bytes[i] == '\n';
    returns += bytes[i] == '\r';
  }
  if (returns == 0) return feeds;
  // A carriage return and a line feed end one line.
  uint64_t pairs = previous == '\r' && length > 0 && bytes[0] == '\n';
  for (size_t i = 1; i < length; i++) pairs += bytes[i] == '\n' && bytes[i - 1] == '\r';
  return feeds + returns - pairs;
}

// The end states of a chunk that holds no quote and whose last line end
// stands at `lastEnd`: a quoted field stays open, and every other state
// becomes the line start at the chunk's first line end, so they all end
// where the bytes behind the last one lead from there. False when those
// bytes cannot be read.
bool MapChunkWithoutQuotes(TableChunk* chunk, const Machine& machine, uint64_t lastEnd) {
  size_t tail = (size_t)(chunk->end - lastEnd);
  unsigned char* bytes = static_cast<unsigned char*>(malloc(tail ? tail : 1));
  ULONG got = 0;
  bool read = bytes != nullptr && (tail == 0 || (DosReadAt(chunk->file, lastEnd, bytes, (ULONG)tail, &got) == NO_ERROR &&
                                                  got == tail));
  if (read) {
    unsigned char state = RunStates(machine, S_LINE, bytes, tail);
    for (int s = 0; s < STATE_COUNT; s++) chunk->endStates[s] = s == S_QUOTED ? (unsigned char)S_QUOTED : state;
  }
  free(bytes);
  return read;
}

// The first pass over a chunk: its line ends and, for each state at its
// start, the state at its end. Without a quote in the chunk only the bytes
// behind its last line end need the state machine; otherwise the states
// run as tracks that merge once they agree.
void MapChunk(TableChunk* chunk, const Machine& machine) {
  ByteReader reader;
  if (!BeginReader(&reader, chunk->file, chunk->start, chunk->end)) {
    chunk->noMemory = 1;
    return;
  }
  unsigned char previous = chunk->start > 0 ? ByteAt(chunk->file, chunk->start - 1) : 0;
  uint64_t lineEnds = 0, offset = chunk->start, lastEnd = 0;
  bool quoted = false, ended = false;
  while (Refill(&reader)) {
    quoted = quoted || memchr(reader.buffer, '"', reader.length) != nullptr;
    lineEnds += CountLineEnds(reader.buffer, reader.length, previous);
    for (size_t i = reader.length; i > 0; i--)
      if (IsLineEnd(reader.buffer[i - 1])) {
        lastEnd = offset + i;
        ended = true;
        break;
      }
    offset += reader.length;
    previous = reader.buffer[reader.length - 1];
  }
  chunk->lineEnds = lineEnds;
  chunk->failed = reader.failed;
  if (!reader.failed && !quoted && ended && chunk->end - lastEnd <= READ_BYTES &&
      MapChunkWithoutQuotes(chunk, machine, lastEnd)) {
    free(reader.buffer);
    return;
  }
  free(reader.buffer);
  if (reader.failed || !BeginReader(&reader, chunk->file, chunk->start, chunk->end)) {
    chunk->noMemory = !reader.failed;
    return;
  }
  unsigned char tracks[STATE_COUNT];
  int trackOf[STATE_COUNT];
  int trackCount = STATE_COUNT;
  for (int s = 0; s < STATE_COUNT; s++) {
    tracks[s] = (unsigned char)s;
    trackOf[s] = s;
  }
  while (Refill(&reader)) {
    for (int t = 0; t < trackCount; t++) tracks[t] = RunStates(machine, tracks[t], reader.buffer, reader.length);
    // Tracks that now agree go on as one.
    unsigned char merged[STATE_COUNT];
    int mergedCount = 0, mergedOf[STATE_COUNT];
    for (int t = 0; t < trackCount; t++) {
      int m = 0;
      while (m < mergedCount && merged[m] != tracks[t]) m++;
      if (m == mergedCount) merged[mergedCount++] = tracks[t];
      mergedOf[t] = m;
    }
    for (int s = 0; s < STATE_COUNT; s++) trackOf[s] = mergedOf[trackOf[s]];
    memcpy(tracks, merged, (size_t)mergedCount);
    trackCount = mergedCount;
  }
  for (int s = 0; s < STATE_COUNT; s++) chunk->endStates[s] = tracks[trackOf[s]];
  chunk->failed = reader.failed;
  free(reader.buffer);
}

double* NextRow(TableChunk* chunk, size_t width) {
  RowBlock* block = chunk->lastBlock;
  if (block == nullptr || block->count + width > BLOCK_VALUES) {
    PVOID memory;
    if (DosAllocMem(&memory, sizeof(RowBlock), PAG_READ | PAG_WRITE | PAG_COMMIT) != NO_ERROR) return nullptr;
    RowBlock* added = static_cast<RowBlock*>(memory);
    added->next = nullptr;
    added->count = 0;
    if (block != nullptr) block->next = added;
    else chunk->firstBlock = added;
    chunk->lastBlock = block = added;
  }
  double* row = block->values + block->count;
  block->count += width;
  return row;
}

void FreeBlocks(TableChunk* chunk) {
  for (RowBlock* block = chunk->firstBlock; block != nullptr;) {
    RowBlock* next = block->next;
    DosFreeMem(block);
    block = next;
  }
  chunk->firstBlock = chunk->lastBlock = nullptr;
}

// The second pass over a chunk: the rows that begin in it, the last one
// read on past its end.
void ReadChunk(TableChunk* chunk, const Machine& machine, const Columns& columns, uint64_t fileSize) {
  ByteReader reader;
  if (!BeginReader(&reader, chunk->file, chunk->start, fileSize)) {
    chunk->noMemory = 1;
    return;
  }
  const bool comma = machine.separator == ';';
  const bool blanks = machine.separator == TABLE_BLANKS;
  const size_t width = 1 + (size_t)columns.yCount;
  unsigned char state = chunk->startState;
  unsigned char previous = chunk->start > 0 ? ByteAt(chunk->file, chunk->start - 1) : 0;
  uint64_t offset = chunk->start, lines = chunk->linesBefore;
  bool begun = false;  // at or past the first row that begins in the chunk
  uint64_t rowLine = 0;
  int fieldIndex = 0;
  char field[FIELD_KEPT];
  size_t fieldLength = 0;
  bool fieldBlank = true;
  double values[1 + MAX_GRAPHS];
  auto beginRow = [&] {
    fieldIndex = 0;
    fieldLength = 0;
    fieldBlank = true;
    for (size_t k = 0; k < width; k++) values[k] = NAN;
  };
  auto endField = [&] {
    bool wanted = fieldIndex == columns.x;
    for (int k = 0; k < columns.yCount; k++) wanted = wanted || fieldIndex == columns.y[k];
    double value;
    if (wanted && ReadFieldNumber(field, fieldLength, comma, &value)) {
      if (fieldIndex == columns.x) values[0] = value;
      for (int k = 0; k < columns.yCount; k++)
        if (fieldIndex == columns.y[k]) values[1 + k] = value;
    }
    fieldIndex++;
    fieldLength = 0;
  };
  // False when the chunk is to stop reading.
  auto endRow = [&](unsigned char before) -> bool {
    if (!(blanks && before == S_START)) endField();
    if (fieldIndex == 1 && fieldBlank && before == S_FIELD) return true;  // blanks only
    if (fieldIndex < columns.needed) {
      chunk->shortLine = rowLine;
      chunk->shortFields = fieldIndex;
      return false;
    }
    if (columns.x < 0) values[0] = (double)chunk->rows;  // made global later
    double* row = NextRow(chunk, width);
    if (row == nullptr) {
      chunk->noMemory = 1;
      return false;
    }
    memcpy(row, values, width * sizeof(double));
    chunk->rows++;
    for (int k = 0; k < columns.yCount; k++) {
      if (!std::isnan(values[0]) && !std::isnan(values[1 + k])) {
        chunk->points[k]++;
      } else {
        if (chunk->leftOut[k]++ == 0) chunk->firstLeftOut[k] = rowLine;
      }
    }
    return true;
  };
  bool going = true;
  while (going) {
    if (reader.at == reader.length && !Refill(&reader)) break;
    if (state == S_FIELD && begun) {
      // The bytes of an unquoted field up to its end, at once: none of them
      // ends a line.
      const unsigned char* run = reader.buffer + reader.at;
      size_t count = 0, available = reader.length - reader.at;
      while (count < available && machine.plain[run[count]]) {
        fieldBlank = fieldBlank && IsBlank(run[count]);
        count++;
      }
      if (count > 0) {
        size_t kept = std::min(count, FIELD_KEPT - fieldLength);
        memcpy(field + fieldLength, run, kept);
        fieldLength += kept;
        reader.at += count;
        offset += count;
        previous = run[count - 1];
        continue;
      }
    }
    unsigned char c = reader.buffer[reader.at++];
    if (state == S_LINE) {
      if (offset >= chunk->end && !chunk->last) break;
      if (!begun) begun = true;
      rowLine = lines + 1;
      beginRow();
    }
    Step step = machine.steps[state][c];
    if (begun) {
      switch (step.action) {
        case A_CHAR:
          if (fieldLength < FIELD_KEPT) field[fieldLength] = (char)c;
          fieldLength += fieldLength < FIELD_KEPT;
          fieldBlank = fieldBlank && IsBlank(c);
          break;
        case A_OPEN: fieldBlank = false; break;
        case A_FIELD: endField(); fieldBlank = false; break;
        case A_RECORD: going = endRow(state); break;
        default: break;
      }
    }
    if (EndsLine(previous, c)) lines++;
    previous = c;
    offset++;
    state = step.state;
    if (state == S_LINE && begun && going) chunk->settled = offset;
  }
  // The end of the file ends the last row.
  if (going && begun && !chunk->wholeRowsOnly && reader.position >= fileSize && reader.at == reader.length &&
      state != S_LINE && state != S_COMMENT)
    endRow(state);
  chunk->lastLine = lines + (previous != '\n' && previous != '\r' && offset > chunk->start);
  chunk->failed = reader.failed;
  free(reader.buffer);
}

int ChunkCountFor(uint64_t size) {
  uint64_t count = size / (uint64_t(1) << 18);
  int threads = UsableThreadCount();
  if (count > (uint64_t)threads) count = (uint64_t)threads;
  return count > 1 ? (int)count : 1;
}

uint64_t SliceBegin(uint64_t length, int count, int slice) {
  uint64_t whole = length / (uint64_t)count, rest = length % (uint64_t)count;
  return whole * (uint64_t)slice + rest * (uint64_t)slice / (uint64_t)count;
}

// ---------------------------------------------------------------------------
// The graphs.

struct NewGraph {
  double* x;
  double* y;
  DataRange range;
};

// Reads the table into the slots from graphTable.graphCount on; false with
// the failure noted and nothing kept. With `reloaded`, reads that graph's
// column again into slots[0], the slot's style and names kept.
bool ReadTable(HFILE file, uint64_t size, int separator, const char* columnsText, int chunkCount, const char* fileName,
               const char* filePath, const GraphSlot* reloaded, GraphSlot* slots) {
  uint64_t start = size >= 3 && ByteAt(file, 0) == 0xEF && ByteAt(file, 1) == 0xBB && ByteAt(file, 2) == 0xBF ? 3 : 0;
  if (separator == TABLE_SNIFFED) {
    unsigned char* head = static_cast<unsigned char*>(malloc(SNIFF_BYTES));
    if (head == nullptr) return Fail(FAILURE_NO_MEMORY_FOR_FILE);
    ULONG got = 0;
    DosReadAt(file, start, head, (ULONG)SNIFF_BYTES, &got);
    separator = SniffSeparator(head, got);
    free(head);
  }
  Machine machine;
  BuildMachine(&machine, separator);
  Head head;
  if (!ReadHead(file, size, machine, start, &head)) return Fail(FAILURE_FILE_FORMAT);
  Columns columns;
  if (reloaded != nullptr) {
    columns.x = reloaded->tableX;
    columns.y[0] = reloaded->tableY;
    columns.yCount = 1;
    columns.needed = std::max(columns.x, columns.y[0]) + 1;
    columns.names[0] = "column " + std::to_string(columns.y[0] + 1);
  } else if (!ResolveColumns(columnsText, head, &columns)) {
    return false;
  }
  if (reloaded == nullptr && graphTable.graphCount + columns.yCount > MAX_GRAPHS) {
    SetTableFailure(FAILURE_TABLE_TOO_MANY, 0, columns.yCount, 0, "");
    return false;
  }

  // The rows after the header, in chunks.
  uint64_t dataSize = size - head.dataStart;
  if (chunkCount <= 0) chunkCount = ChunkCountFor(dataSize);
  if (chunkCount > PARALLEL_THREADS_MAX) chunkCount = PARALLEL_THREADS_MAX;
  TableChunk chunks[PARALLEL_THREADS_MAX];
  for (int i = 0; i < chunkCount; i++) {
    chunks[i] = TableChunk{};
    chunks[i].file = file;
    chunks[i].start = head.dataStart + SliceBegin(dataSize, chunkCount, i);
    chunks[i].end = head.dataStart + SliceBegin(dataSize, chunkCount, i + 1);
    chunks[i].last = i == chunkCount - 1;
  }
  RunInParallel(chunkCount - 1, [&](int i) { MapChunk(&chunks[i], machine); });
  unsigned char state = S_LINE;
  uint64_t lines = head.linesBefore;
  for (int i = 0; i < chunkCount; i++) {
    chunks[i].startState = state;
    chunks[i].linesBefore = lines;
    state = chunks[i].endStates[state];
    lines += chunks[i].lineEnds;
  }
  RunInParallel(chunkCount, [&](int i) { ReadChunk(&chunks[i], machine, columns, size); });

  bool failed = false, noMemory = false;
  const TableChunk* shortChunk = nullptr;
  uint64_t rows = 0, points[MAX_GRAPHS] = {};
  uint64_t firstRow[PARALLEL_THREADS_MAX], firstPoint[PARALLEL_THREADS_MAX][MAX_GRAPHS];
  lastLeftOut = TableLeftOut{};
  lastLeftOut.graphCount = columns.yCount;
  for (int i = 0; i < chunkCount; i++) {
    failed = failed || chunks[i].failed;
    noMemory = noMemory || chunks[i].noMemory;
    if (shortChunk == nullptr && chunks[i].shortLine != 0) shortChunk = &chunks[i];
    firstRow[i] = rows;
    rows += chunks[i].rows;
    for (int k = 0; k < columns.yCount; k++) {
      if (i == 0) snprintf(lastLeftOut.names[k], sizeof lastLeftOut.names[k], "%s", columns.names[k].c_str());
      firstPoint[i][k] = points[k];
      points[k] += chunks[i].points[k];
      if (chunks[i].leftOut[k] != 0 && lastLeftOut.rows[k] == 0) lastLeftOut.firstLine[k] = chunks[i].firstLeftOut[k];
      lastLeftOut.rows[k] += chunks[i].leftOut[k];
    }
  }
  lastLeftOut.rowsRead = rows;
  bool read = true;
  if (failed) read = Fail(FAILURE_FILE_FORMAT);
  else if (noMemory) read = Fail(FAILURE_NO_MEMORY_FOR_FILE);
  else if (shortChunk != nullptr) {
    SetTableFailure(FAILURE_TABLE_SHORT_ROW, shortChunk->shortLine, shortChunk->shortFields, columns.needed, "");
    read = false;
  }
  for (int k = 0; read && k < columns.yCount; k++)
    if (points[k] < 2 || points[k] > (uint64_t)std::numeric_limits<LONG>::max()) {
      SetTableFailure(FAILURE_TABLE_FEW_ROWS, std::max(chunks[chunkCount - 1].lastLine, head.headerLine), 0,
                      columns.y[k] + 1, columns.names[k].c_str());
      read = false;
    }
  NewGraph graphs[MAX_GRAPHS] = {};
  for (int k = 0; read && k < columns.yCount; k++) {
    graphs[k].x = static_cast<double*>(malloc(points[k] * sizeof(double)));
    graphs[k].y = static_cast<double*>(malloc(points[k] * sizeof(double)));
    if (graphs[k].x == nullptr || graphs[k].y == nullptr) read = Fail(FAILURE_NO_MEMORY_FOR_FILE);
  }
  if (!read) {
    for (int k = 0; k < columns.yCount; k++) {
      free(graphs[k].x);
      free(graphs[k].y);
    }
    for (int i = 0; i < chunkCount; i++) FreeBlocks(&chunks[i]);
    return false;
  }

  // Each chunk's rows into the graphs, with each chunk's range.
  DataRange ranges[PARALLEL_THREADS_MAX][MAX_GRAPHS];
  const size_t width = 1 + (size_t)columns.yCount;
  RunInParallel(chunkCount, [&](int i) {
    uint64_t at[MAX_GRAPHS];
    for (int k = 0; k < columns.yCount; k++) {
      at[k] = firstPoint[i][k];
      ranges[i][k] = DataRange{INFINITY, -INFINITY, INFINITY, -INFINITY};
    }
    for (const RowBlock* block = chunks[i].firstBlock; block != nullptr; block = block->next)
      for (size_t v = 0; v < block->count; v += width) {
        const double* row = block->values + v;
        double x = columns.x < 0 ? row[0] + (double)firstRow[i] : row[0];
        if (std::isnan(x)) continue;
        for (int k = 0; k < columns.yCount; k++) {
          double y = row[1 + k];
          if (std::isnan(y)) continue;
          graphs[k].x[at[k]] = x;
          graphs[k].y[at[k]++] = y;
          DataRange& r = ranges[i][k];
          if (x > r.dataXMax) r.dataXMax = x;
          if (x < r.dataXMin) r.dataXMin = x;
          if (y > r.dataYMax) r.dataYMax = y;
          if (y < r.dataYMin) r.dataYMin = y;
        }
      }
    FreeBlocks(&chunks[i]);
  });
  for (int k = 0; k < columns.yCount; k++) {
    GraphSlot& slot = slots[k];
    if (reloaded != nullptr) {
      slot = *reloaded;
    } else {
      slot = graphTable.slots[graphTable.graphCount + k];
      slot.lineType = DEFAULT_LINE_TYPE;
      slot.markerSymbol = DEFAULT_MARKER_SYMBOL;
      slot.markersOn = 0;
      slot.color = DEFAULT_COLOR;
    }
    slot.pointCount = (LONG)points[k];
    slot.xValues = graphs[k].x;
    slot.yValues = graphs[k].y;
    std::string name = reloaded ? std::string(fileName) : std::string(fileName) + " (" + columns.names[k] + ")";
    slot.fileName = strdup(name.c_str());
    slot.filePath = strdup(filePath);
    slot.pointRange = DataRange{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int i = 0; i < chunkCount; i++) {
      const DataRange& r = ranges[i][k];
      if (r.dataXMax > slot.pointRange.dataXMax) slot.pointRange.dataXMax = r.dataXMax;
      if (r.dataXMin < slot.pointRange.dataXMin) slot.pointRange.dataXMin = r.dataXMin;
      if (r.dataYMax > slot.pointRange.dataYMax) slot.pointRange.dataYMax = r.dataYMax;
      if (r.dataYMin < slot.pointRange.dataYMin) slot.pointRange.dataYMin = r.dataYMin;
    }
    slot.allPointsFinite = 1;
    slot.rangeNoted = 1;
    slot.tableSeparator = separator;
    slot.tableX = columns.x;
    slot.tableY = columns.y[k];
    if (slot.fileName == nullptr || slot.filePath == nullptr || (columns.x >= 0 && !SortGraphByX(&slot))) read = false;
    // Sorted (or by row), the graph's points of an x range can be found by search.
    slot.xAscending = read && XValuesAscend(slot);
  }
  if (!read) {
    for (int k = 0; k < columns.yCount; k++) {
      free(slots[k].xValues);
      free(slots[k].yValues);
      free(slots[k].fileName);
      free(slots[k].filePath);
    }
    return Fail(FAILURE_NO_MEMORY_FOR_FILE);
  }
  return true;
}

}  // namespace

int LoadTableFileInChunks(const char* fileName, int separator, const char* columns, int chunkCount) {
  if (fileName == nullptr || graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS)
    return Fail(FAILURE_FILE_FORMAT);
  char filePath[PATH_MAX];
  APIRET named = DosQueryPathInfo(fileName, FIL_QUERYFULLNAME, filePath, sizeof filePath);
  if (named != NO_ERROR) return Fail(named == ERROR_NOT_ENOUGH_MEMORY ? FAILURE_NO_MEMORY_FOR_FILE : FAILURE_FILE_FORMAT);
  HFILE file;
  uint64_t size = 0;
  if (DosOpenRead(filePath, &file, &size) != NO_ERROR) return Fail(FAILURE_FILE_FORMAT);
  GraphSlot slots[MAX_GRAPHS];
  bool read = ReadTable(file, size, separator, columns, chunkCount, fileName, filePath, nullptr, slots);
  DosClose(file);
  if (!read) return 0;
  int added = lastLeftOut.graphCount;
  for (int k = 0; k < added; k++) {
    graphTable.slots[graphTable.graphCount] = slots[k];
    UpdateDataRange(graphTable.graphCount);
    graphTable.graphCount++;
  }
  graphTable.dataLoaded = 1;
  return added;
}

int ReloadGraph(SHORT slotNumber, uint64_t* sizeRead) {
  if (slotNumber < 0 || slotNumber >= graphTable.graphCount) return Fail(FAILURE_FILE_FORMAT);
  GraphSlot* slot = &graphTable.slots[slotNumber];
  if (slot->tableSeparator == 0) return ReloadDataFile(slot, sizeRead);
  HFILE file;
  uint64_t size = 0;
  if (slot->filePath == nullptr || DosOpenRead(slot->filePath, &file, &size) != NO_ERROR)
    return Fail(FAILURE_FILE_FORMAT);
  if (sizeRead != nullptr) *sizeRead = size;
  GraphSlot read;
  bool done = ReadTable(file, size, slot->tableSeparator, "", 0, slot->fileName, slot->filePath, slot, &read);
  DosClose(file);
  if (!done) return 0;
  free(slot->xValues);
  free(slot->yValues);
  free(slot->fileName);
  free(slot->filePath);
  *slot = read;
  return 1;
}

int ReadAppendedTableRows(const GraphSlot* slot, uint64_t firstRow, uint64_t from, uint64_t limit, double** x,
                          double** y, size_t* count, uint64_t* rows, uint64_t* to) {
  *x = *y = nullptr;
  *count = 0;
  *rows = 0;
  *to = from;
  HFILE file;
  uint64_t size = 0;
  if (DosOpenRead(slot->filePath, &file, &size) != NO_ERROR) return 0;
  Machine machine;
  BuildMachine(&machine, slot->tableSeparator);
  Columns columns;
  columns.x = slot->tableX;
  columns.y[0] = slot->tableY;
  columns.yCount = 1;
  columns.needed = std::max(columns.x, columns.y[0]) + 1;
  TableChunk chunk{};
  chunk.file = file;
  chunk.start = from;
  chunk.end = limit;
  chunk.last = 1;
  chunk.wholeRowsOnly = 1;
  chunk.startState = S_LINE;
  chunk.settled = from;
  ReadChunk(&chunk, machine, columns, std::min(limit, size));
  DosClose(file);
  bool read = !chunk.failed && !chunk.noMemory && chunk.shortLine == 0;
  size_t points = read ? (size_t)chunk.points[0] : 0;
  *x = static_cast<double*>(malloc((points ? points : 1) * sizeof(double)));
  *y = static_cast<double*>(malloc((points ? points : 1) * sizeof(double)));
  read = read && *x != nullptr && *y != nullptr;
  for (const RowBlock* block = chunk.firstBlock; read && block != nullptr; block = block->next)
    for (size_t v = 0; v < block->count; v += 2) {
      double px = columns.x < 0 ? block->values[v] + (double)firstRow : block->values[v];
      if (std::isnan(px) || std::isnan(block->values[v + 1])) continue;
      (*x)[*count] = px;
      (*y)[(*count)++] = block->values[v + 1];
    }
  FreeBlocks(&chunk);
  if (!read) {
    free(*x);
    free(*y);
    *x = *y = nullptr;
    *count = 0;
    return 0;
  }
  *rows = chunk.rows;
  *to = chunk.settled;
  return 1;
}

int LoadGraphFile(const char* fileName, const TableChoice* choice) {
  int separator = fileName != nullptr ? TableSeparatorFor(fileName, choice) : 0;
  if (separator != 0) return LoadTableFileInChunks(fileName, separator, choice ? choice->columns : "", 0);
  return LoadDataFile(fileName);
}
