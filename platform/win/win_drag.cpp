// The drag information of files dropped on a window. See win_drag.h.
#include "platform/win/internal/win_drag.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/win_window.h"

namespace {

// The drag information and, right behind it, its items; the strings live
// beside it for as long as it does.
struct FileDrag {
  DRAGINFO info;
  std::vector<DRAGITEM> items;
  std::vector<std::string> texts;
};

// The drag being sent; its information is only ever looked at during the
// send, on the thread of the windows.
FileDrag* currentDrag;

HSTR AddText(FileDrag* drag, const std::string& text) {
  drag->texts.push_back(text);
  return static_cast<HSTR>(reinterpret_cast<uintptr_t>(&drag->texts.back()));
}

}  // namespace

MRESULT PmSendFileDrag(HWND hwnd, ULONG message, const char* const* files, int count) {
  FileDrag drag{};
  drag.texts.reserve(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    std::string file = files[i];
    size_t slash = file.rfind('/');
    DRAGITEM item{};
    item.hstrContainerName = AddText(&drag, slash == std::string::npos ? "" : file.substr(0, slash + 1));
    item.hstrSourceName = AddText(&drag, slash == std::string::npos ? file : file.substr(slash + 1));
    drag.items.push_back(item);
  }
  drag.info.cbDraginfo = sizeof drag.info;
  drag.info.cbDragitem = sizeof(DRAGITEM);
  drag.info.cditem = static_cast<USHORT>(drag.items.size());
  FileDrag* outer = currentDrag;
  currentDrag = &drag;
  MRESULT answer = WinSendMsg(hwnd, message, reinterpret_cast<MPARAM>(&drag.info), MPVOID);
  currentDrag = outer;
  return answer;
}

BOOL DrgAccessDraginfo(PDRAGINFO) { return TRUE; }

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i) {
  if (!currentDrag || pdinfo != &currentDrag->info || i >= pdinfo->cditem) return nullptr;
  return &currentDrag->items[i];
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
  if (!hstr || cbBuffer == 0 || !pBuffer) return 0;
  const std::string* text = reinterpret_cast<const std::string*>(static_cast<uintptr_t>(hstr));
  ULONG length = static_cast<ULONG>(text->size()) < cbBuffer - 1 ? static_cast<ULONG>(text->size()) : cbBuffer - 1;
  memcpy(pBuffer, text->data(), length);
  pBuffer[length] = '\0';
  return length;
}

BOOL DrgFreeDraginfo(PDRAGINFO) { return TRUE; }
