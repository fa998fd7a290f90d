// The warnings of a load, from the message table.
#include "app/load_warnings.h"

#include <cstdio>

#include "data/table.h"
#include "persist/message.h"
#include "resources/ids.h"

int FormatLoadWarnings(int dataFile, uint64_t extraLine, char (*texts)[300]) {
  if (dataFile) {
    if (extraLine == 0) return 0;
    FormatTableMessage(MSG_DATA_LINE_EXTRA, texts[0], sizeof texts[0], static_cast<unsigned long long>(extraLine));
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
