// The program's process-wide records: options, chart font, graph table, data
// range, current file name, window handles. One thread reads and writes them.
#pragma once

#include "platform/gpi/gpi_fattrs.h"
#include "platform/os2def.h"

// Chart and output options. Everything but the two titles has the width and
// type of its stored form; the stored image is written by StoreOptionsImage.
struct OptionsRecord {
  LONG placementValid;
  SHORT windowX;
  SHORT windowY;
  SHORT windowCx;
  SHORT windowCy;
  float printWidthCm;
  float printHeightCm;
  float printMarginLeftCm;
  float printMarginTopCm;
  float bitmapWidthCm;
  float bitmapHeightCm;
  float bitmapDpi;
  FIXED textPointSize;
  FIXED markerSize;
  LONG useNewAxesValues;
  LONG drawAxes;
  LONG drawFrame;
  LONG thickLines;
  LONG documentAxes;
  LONG fontChosen;
  LONG boxInsteadOfAxes;
  LONG centerHorizontally;
  LONG centerVertically;
  double xFrom;
  double xTo;
  double yFrom;
  double yTo;
  SHORT xAxisPosition;  // the id of the Graphic dialog's button: ID_X_AXIS_DOWN or ID_X_AXIS_ORIGIN
  SHORT yAxisPosition;  // ID_Y_AXIS_LEFT or ID_Y_AXIS_ORIGIN
  LONG reserved;
  char* xAxisTitle;  // owned heap text, never stored
  char* yAxisTitle;  // owned heap text, never stored
};

#define OPTIONS_IMAGE_SIZE 132

struct DataRange {
  double dataXMin;
  double dataXMax;
  double dataYMin;
  double dataYMax;
};

struct GraphSlot {
  LONG pointCount;
  LONG lineType;
  LONG markerSymbol;
  LONG color;
  LONG markersOn;
  double* xValues;
  double* yValues;
  char* fileName;  // owned text: the name as the loader was given it, shown by the Graph dialog
  char* filePath;  // owned text: that name made absolute at the load, the file the rewrite replaces
  // Noted by the load (rangeNoted 1) so that a drawing need not go through
  // the points again: the range of the points with both values finite, and
  // whether every point has them. rangeNoted is 0 for a slot filled
  // otherwise, and again once the slot is emptied.
  DataRange pointRange;
  LONG allPointsFinite;
  LONG rangeNoted;
  // 1 when the load found every x finite and none below the one before it,
  // so that a drawing can find the points of an x range by search; 0 when
  // not, or not known.
  LONG xAscending;
  // A graph read from a table: the table's separator (0 for a data file)
  // and the columns, counted from 0, of its x values (-1: the row number)
  // and of its y values.
  LONG tableSeparator;
  LONG tableX;
  LONG tableY;
};

#define MAX_GRAPHS 10

struct GraphTable {
  GraphSlot slots[MAX_GRAPHS];
  SHORT graphCount;
  LONG dataLoaded;
};

struct ColorPair {
  LONG index;
  LONG rgb;
};

// The additions a chart for a report may carry, each off until a user
// switches it on: a legend, logarithmic axes and a chart title. They are
// kept in the settings file, never in the options file.
#define LEGEND_OFF 0
#define LEGEND_AUTO 1  // in the corner of the data area that covers the fewest points
#define LEGEND_TOP_LEFT 2
#define LEGEND_TOP_RIGHT 3
#define LEGEND_BOTTOM_LEFT 4
#define LEGEND_BOTTOM_RIGHT 5

#define LOG_X 1  // bits of logAxes
#define LOG_Y 2

struct ReportSettings {
  LONG legend;       // LEGEND_ value
  LONG logAxes;      // LOG_X and LOG_Y bits
  LONG titleOn;      // the chart title is shown
  char* chartTitle;  // owned heap text or null; while empty the first graph's name stands in
};

extern OptionsRecord options;
extern ReportSettings reportSettings;
extern FATTRS fontAttrs;
extern GraphTable graphTable;
extern DataRange dataRange;

extern char currentFileName[CCHMAXPATH];
extern BYTE fileOnCommandLine;
// A command-line name too long for currentFileName, as it was given: it is
// never loaded and only captions the failure message. Null otherwise, and
// again once the window creation has used it.
extern const char* overlongFileName;
extern SHORT editedGraphIndex;
extern char windowTitle[20];
extern const ULONG frameCreateFlags;
extern const ColorPair paintColorTable[2];

extern HAB hab;
extern HMQ hmq;
extern HWND hwndFrame;
extern HWND hwndClient;
extern HWND hwndHelpInstance;
extern LONG helpAvailable;

// The built-in options, as at program start.
OptionsRecord DefaultOptions();

// Puts every record back into its program-start state (options defaults,
// zeroed font attributes, report settings off, empty graph table). Releases what the graph slots
// and the titles own. Used at start-up and by tests.
void ResetApplicationState();

// A graph's name for a legend: its file's name without the folders, or for
// a graph of a table its column's header (the name the table's load gave it
// in parentheses), copied into `buffer`. Returns the name, in the slot's
// name or in the buffer.
#define GRAPH_NAME_MAX CCHMAXPATH
const char* GraphName(const GraphSlot* slot, char buffer[GRAPH_NAME_MAX]);

// Releases the arrays and name of every loaded slot and empties the table.
void DiscardGraphs();

// The 132-byte little-endian stored image of the options; the title slots
// and the reserved field are written as 0.
void StoreOptionsImage(const OptionsRecord* record, BYTE image[OPTIONS_IMAGE_SIZE]);

// Overlays the first `length` bytes of a stored image onto the record, byte
// for byte from its start; bytes beyond `length` keep their old values. The
// title slots are ignored.
void LoadOptionsImage(OptionsRecord* record, const BYTE* image, ULONG length);
