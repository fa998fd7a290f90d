// Internal to the stand-in platform: allocation failure at the platform's
// boundary. Every public call that allocates runs its body through PmGuard,
// which turns a failure to allocate (std::bad_alloc, from the standard
// library or from Qt) into the call's own failure result, so that no
// exception leaves the platform. errno is ENOMEM then, as after a failed
// malloc, for the calls that tell their failures through errno, and the
// call records PMERR_NO_MEMORY for WinGetLastError.
//
// A body frees what it made when it fails: objects stay owned by locals
// (std::unique_ptr) until a handle table holds them, and a table's entry is
// made before anything points to it. A call that builds several windows
// gives an undo step, which runs after a failed body and takes down what the
// body had made by then.
#pragma once

#include <cerrno>
#include <new>

#include "platform/pm/pm_error.h"

template <typename Result, typename Body, typename Undo>
Result PmGuard(Result failure, Body&& body, Undo&& undo) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    undo();
    PmSetLastError(PMERR_NO_MEMORY);
    errno = ENOMEM;
    return failure;
  }
}

template <typename Result, typename Body>
Result PmGuard(Result failure, Body&& body) noexcept {
  return PmGuard(failure, body, [] {});
}
