// What a user does on the main window of the running program, and how many
// times each action has the window drawn: once at start-up, once after each
// change, never for a window that only opens over it and goes again. The
// window test checks the table and the window benchmark prints it.
// Header-only and free of the test framework, like memory_bitmap.h.
//
// The actions run in the current folder, which holds the file the program
// starts on, a second data file "fall.zko", a file without data "words.txt"
// and the help library "zeko.hlp".
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "persist/help.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

// One answer to a modal window: the kind expected, the button pressed and,
// for a file dialog, the name chosen.
struct ModalPress {
  ULONG kind;
  USHORT press;
  std::string fileName = "";
};

struct WindowAction {
  const char* name;
  std::vector<ModalPress> answers;
  std::function<void()> act;
  int drawings;  // the WM_PAINT messages the action brings
};

struct WindowDrawings {
  int atStart;        // WM_PAINT messages from the start until nothing is pending
  int forAction;      // and from the action until nothing is pending
  size_t answered;    // modal windows that came as the action's answers expect
  size_t unexpected;  // modal windows that did not, closed by Cancel (or No or OK)
};

namespace window_actions {

inline PFNWP programProc;
inline int paints;
inline std::deque<ModalPress> answers;
inline size_t answered, unexpected;

inline MRESULT CountingPaints(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) paints++;
  return programProc(hwnd, msg, mp1, mp2);
}

// Handles everything the platform has pending: its events, the paints they
// bring and the posted messages.
inline void HandlePendingWork() {
  QMSG qmsg;
  while (WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
}

// A modal window is answered once what its opening caused has been handled,
// as it is when a person reads it first.
inline void Answer(HWND hwnd, ULONG kind) {
  HandlePendingWork();
  ModalPress press{kind, USHORT(kind == PMMODAL_MESSAGEBOX ? (WinWindowFromID(hwnd, MBID_NO) ? MBID_NO : MBID_OK) : DID_CANCEL)};
  if (!answers.empty() && answers.front().kind == kind) {
    press = answers.front();
    answers.pop_front();
    answered++;
  } else {
    unexpected++;
  }
  if (!press.fileName.empty()) WinSetWindowText(WinWindowFromID(hwnd, DID_FILENAME_ED), press.fileName.c_str());
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(press.press), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

inline std::function<void()> Command(USHORT id) {
  return [id] { WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE)); };
}

}  // namespace window_actions

inline std::vector<WindowAction> WindowActions() {
  using window_actions::Command;
  return {
      {"nothing", {}, [] {}, 0},
      {"Graphic dialog cancelled", {{PMMODAL_DIALOG, DID_CANCEL}}, Command(IDM_GRAPHIC), 0},
      {"Graphic dialog OK", {{PMMODAL_DIALOG, DID_OK}}, Command(IDM_GRAPHIC), 1},
      {"Graph dialog cancelled", {{PMMODAL_DIALOG, DID_CANCEL}}, Command(IDM_GRAPH_FIRST), 0},
      {"Graph dialog OK", {{PMMODAL_DIALOG, DID_OK}}, Command(IDM_GRAPH_FIRST), 1},
      {"font dialog cancelled", {{PMMODAL_FONTDLG, DID_CANCEL}}, Command(IDM_SET_FONT), 0},
      {"font chosen", {{PMMODAL_FONTDLG, DID_OK}}, Command(IDM_SET_FONT), 1},
      {"file dialog cancelled", {{PMMODAL_FILEDLG, DID_CANCEL}}, Command(IDM_OPEN), 0},
      {"graph loaded", {{PMMODAL_FILEDLG, DID_OK, "fall.zko"}}, Command(IDM_OPEN), 1},
      {"file not loaded, message 1", {{PMMODAL_FILEDLG, DID_OK, "words.txt"}, {PMMODAL_MESSAGEBOX, MBID_OK}},
       Command(IDM_OPEN), 0},
      {"New answered No, file dialog cancelled", {{PMMODAL_MESSAGEBOX, MBID_NO}, {PMMODAL_FILEDLG, DID_CANCEL}},
       Command(IDM_NEW), 0},
      {"New answered Yes, file dialog cancelled", {{PMMODAL_MESSAGEBOX, MBID_YES}, {PMMODAL_FILEDLG, DID_CANCEL}},
       Command(IDM_NEW), 1},
      // The emptied chart behind the file dialog, then the new graph.
      {"New answered Yes, graph loaded", {{PMMODAL_MESSAGEBOX, MBID_YES}, {PMMODAL_FILEDLG, DID_OK, "fall.zko"}},
       Command(IDM_NEW), 2},
      {"export with its notice",
       {{PMMODAL_DIALOG, DID_OK}, {PMMODAL_FILEDLG, DID_OK, "chart.bmp"}, {PMMODAL_MESSAGEBOX, MBID_OK}},
       Command(IDM_EXPORT), 0},
      {"Print dialog cancelled", {{PMMODAL_DIALOG, DID_CANCEL}}, Command(IDM_PRINT), 0},
      {"product information", {{PMMODAL_DIALOG, DID_OK}}, Command(IDM_PRODUCT_INFO), 0},
      {"help window shown", {}, Command(IDM_GENERAL_HELP), 0},
      {"help window shown and gone",
       {},
       [] {
         Command(IDM_GENERAL_HELP)();
         window_actions::HandlePendingWork();
         DestroyHelp();
       },
       0},
      {"options saved", {}, Command(IDM_SAVE_OPTIONS), 0},
      {"window resized", {}, [] { WinSetWindowPos(hwndFrame, 0, 0, 0, 500, 400, SWP_SIZE); }, 1},
  };
}

// Starts the program on `startFile`, counts its drawings until nothing is
// pending, runs the action and counts again, then ends the program. The
// application state is left as the end leaves it.
inline WindowDrawings CountWindowDrawings(const WindowAction& action, const char* startFile) {
  namespace w = window_actions;
  PFNMODALHOOK previousHook = PmSetModalHook(w::Answer);
  w::answers.clear();
  w::answered = w::unexpected = 0;
  WindowDrawings drawings{-1, -1, 0, 0};
  std::string program = "zeko", file = startFile;
  char* argv[] = {program.data(), file.data(), nullptr};
  if (StartZeko(2, argv)) {
    w::programProc = WinSubclassWindow(hwndClient, w::CountingPaints);
    w::paints = 0;
    w::HandlePendingWork();
    drawings.atStart = w::paints;
    w::answers.assign(action.answers.begin(), action.answers.end());
    w::answered = w::unexpected = 0;
    w::paints = 0;
    action.act();
    w::HandlePendingWork();
    drawings.forAction = w::paints;
    drawings.answered = w::answered;
    drawings.unexpected = w::unexpected;
    EndZeko();
  }
  PmSetModalHook(previousHook);
  return drawings;
}
