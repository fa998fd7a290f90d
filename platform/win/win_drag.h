// Files dropped on a window, in the platform's form: the window is asked
// with DM_DRAGOVER whether it takes the items a drag holds over it, and is
// given them with DM_DROP. Both carry the drag information (PDRAGINFO) in
// mp1; its items name each file by its folder (hstrContainerName) and its
// own name (hstrSourceName). Only local files are offered; the platform
// frees the drag information once the message has been answered, so
// DrgFreeDraginfo only ends the window's access to it.
#pragma once

#include "platform/os2def.h"

#define DM_DRAGOVER 0x032E
#define DM_DROP 0x032F

// DM_DRAGOVER's answer, in its low 16 bits: the items are taken, or not.
#define DOR_NODROP 0x0000
#define DOR_DROP 0x0001

typedef LHANDLE HSTR;

struct DRAGITEM {
  HWND hwndItem;
  ULONG ulItemID;
  HSTR hstrType;
  HSTR hstrRMF;
  HSTR hstrContainerName;  // the file's folder, ending in "/"
  HSTR hstrSourceName;     // the file's own name
  HSTR hstrTargetName;
  SHORT cxOffset;
  SHORT cyOffset;
  USHORT fsControl;
  USHORT fsSupportedOps;
};
typedef DRAGITEM* PDRAGITEM;

struct DRAGINFO {
  ULONG cbDraginfo;
  USHORT cbDragitem;
  USHORT usOperation;
  HWND hwndSource;
  SHORT xDrop;
  SHORT yDrop;
  USHORT cditem;  // how many items
  USHORT usReserved;
};
typedef DRAGINFO* PDRAGINFO;

// Gives the window access to the drag information; TRUE.
BOOL DrgAccessDraginfo(PDRAGINFO pdinfo);

// Item i (from 0) of the drag; null past the last.
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i);

// Copies the text of a string handle into the buffer (cut to cbBuffer - 1
// bytes and terminated) and returns its length; 0 for no text.
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);

// Ends the window's access to the drag information; TRUE.
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
