// Running a procedure in a child process of its own: DosRunInChild. A
// failure that a library does not survive (an allocation that fails where
// it cannot be taken back) then ends only the child, and the parent tells
// it as the procedure's failure.
#pragma once

#include "platform/os2def.h"

// How the child ended.
#define CHILD_RETURNED 1   // the procedure returned: its result and record stand
#define CHILD_NO_MEMORY 2  // an allocation failed where the child could not go on
#define CHILD_FAILED 3     // anything else: a signal, an abort, an exit without a record
#define CHILD_STOPPED 4    // a stop signal came to this process: the child was killed

// What the child gives back.
struct CHILDRECORD {
  LONG ended;   // CHILD_*
  LONG result;  // the procedure's result when it returned, else 0
  LONG kind;    // the procedure's own kind of failure, 0 when none
  LONG error;   // an errno value: the procedure's, ENOMEM, or why no child ran
  LONG signal;  // the signal that ended the child, 0 when none
};

// A procedure for a child: its result, and in the record its own kind of
// failure and errno value when it fails.
typedef LONG (*PFNCHILD)(PVOID argument, CHILDRECORD* record);

// Runs procedure(argument, record) in a forked child and waits for its end.
// The child has a copy of this process's memory and shares its open files:
// what it writes into a file stays, what it changes in memory is lost with
// it. Standard I/O buffers are flushed before the fork; the child ends with
// _exit, without exit handlers or static destructors. In the child a
// std::bad_alloc that ends the program (one that leaves a noexcept function
// or no handler takes) ends it as CHILD_NO_MEMORY. The caller must have no
// other threads, which the child would not have but could find holding a
// lock it needs; Qt's pool threads, idle between tasks, are joined first.
// The child never outlives this process: it is killed when this process
// ends, however it ends. While the child runs, SIGTERM, SIGINT and SIGHUP
// to this process (even one that ignored them) kill the child at once; the
// call then returns 0 with CHILD_STOPPED and the signal in the record, for
// the caller to clean up and end with DosExitBySignal.
// Returns non-zero when the procedure returned non-zero and the child exited
// normally; 0 otherwise, with *record telling how the child ended
// (CHILD_FAILED, error set, when no child could be started).
int DosRunInChild(PFNCHILD procedure, PVOID argument, CHILDRECORD* record);

// Runs procedure(arguments[i], &records[i]) for every i below `count`, each
// in a forked child of its own as DosRunInChild does, with up to
// `concurrent` children at once (at least one), and waits for them all.
// A stop signal kills every child that runs and starts no more: their
// records, and those of the children not started, tell CHILD_STOPPED.
// Returns non-zero when every procedure returned non-zero in a child that
// exited normally; records[i] tells how each child ended.
int DosRunInChildren(PFNCHILD procedure, PVOID* arguments, ULONG count, ULONG concurrent, CHILDRECORD* records);

// Ends this process by the signal, as if it had not been caught (status
// 128 + the signal to a shell).
[[noreturn]] void DosExitBySignal(LONG signal);
