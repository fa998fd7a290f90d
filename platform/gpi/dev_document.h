// Document files: device contexts that draw one page into a PDF file (Qt's
// PDF writer) or an SVG drawing (Qt's SVG generator), with lines as vectors
// and text as text, or into a PNG image in colour. They serve a presentation space in PU_LOMETRIC (0.1 mm)
// as a printer does, and take the start and end of the document through
// DevEscape (dev_printer.h) as a queued printer does.
#pragma once

#include "platform/dos/dos_replace.h"
#include "platform/os2def.h"

#define PMDOC_PDF 1
#define PMDOC_SVG 2
#define PMDOC_PNG 3

// The largest page side, in 0.1 mm: the reach of the 16-bit coordinates the
// chart is drawn in.
#define PMDOC_MAX_SIDE 32767

// Opens a context whose surface is a page of width x height tenths of a
// millimetre, written in `format` (PMDOC_PDF or PMDOC_SVG) into the new file
// of `file`, a replacement the caller began (dos_replace.h) and afterwards
// commits or abandons. DEVESC_STARTDOC starts the page, titled with the
// document name, and DEVESC_ENDDOC finishes it and writes all of it into the
// new file (DEVESC_ERROR when it cannot be written). DEV_ERROR when the
// format or the size is not valid or there is no memory; errno tells why.
HDC PmOpenDocumentDC(LONG format, FileReplacement* file, LONG width, LONG height);

// The same for a PNG image of width x height pels at dotsPerInch (its page
// in PU_LOMETRIC is that size in 0.1 mm): a colour image on white, written
// with pelsPerMetre as its resolution and the document name, when there is
// one, as its title.
HDC PmOpenPngDC(FileReplacement* file, LONG width, LONG height, LONG dotsPerInch, LONG pelsPerMetre);

// The errno value of the first failure of a document context's file, 0
// while there is none; 0 for any other context.
int PmQueryDocumentError(HDC hdc);
