// The reasons and warnings of a load, from the message table.
#include "app/load_failure.h"

#include <cstdio>

#include "data/datafile.h"
#include "data/table.h"
#include "persist/message.h"
#include "resources/ids.h"

int FormatLoadFailure(char* text, size_t size) {
  TableFailure failure;
  QueryTableFailure(&failure);
  ULONG length = (ULONG)size;
  auto line = static_cast<unsigned long long>(failure.line);
  switch (failure.reason) {
    case TABLE_NO_MEMORY: FormatTableMessage(MSG_NO_MEMORY_FOR_FILE, text, length); return 0;
    case TABLE_SHORT_ROW: FormatTableMessage(MSG_TABLE_SHORT_ROW, text, length, line, failure.fields, failure.column); return 1;
    case TABLE_NO_SUCH_COLUMN: FormatTableMessage(MSG_TABLE_NO_COLUMN, text, length, line, failure.name); return 1;
    case TABLE_FEW_ROWS: FormatTableMessage(MSG_TABLE_FEW_ROWS, text, length, line, failure.name); return 1;
    case TABLE_TOO_MANY_GRAPHS: FormatTableMessage(MSG_TABLE_TOO_MANY, text, length, failure.fields, MAX_GRAPHS); return 1;
    default: FormatTableMessage(MSG_FILE_FORMAT, text, length); return 0;
  }
}

int FormatLoadWarnings(int dataFile, char (*texts)[300]) {
  if (dataFile) {
    uint64_t line = QueryDataLineExtra();
    if (line == 0) return 0;
    FormatTableMessage(MSG_DATA_LINE_EXTRA, texts[0], sizeof texts[0], static_cast<unsigned long long>(line));
    return 1;
  }
  TableLeftOut leftOut;
  QueryTableLeftOut(&leftOut);
  int count = 0;
  for (int k = 0; k < leftOut.graphCount; k++) {
    if (leftOut.rows[k] == 0) continue;
    FormatTableMessage(MSG_TABLE_LEFT_OUT, texts[count++], sizeof texts[0], leftOut.names[k],
                       static_cast<unsigned long long>(leftOut.rows[k]),
                       static_cast<unsigned long long>(leftOut.firstLine[k]));
  }
  return count;
}
