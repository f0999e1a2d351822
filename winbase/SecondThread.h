#pragma once
// Work run on a second thread while the calling thread goes on:
// TSecondThread<T> starts a job returning T there, with COM started for it
// (a multithreaded apartment); Wait() gives its result, or throws what the
// job threw. Where no thread can start, the job runs in Wait() instead, on
// the calling thread and its apartment. The object waits for the job when it
// goes, so a job may use what the caller declared before it.
#include <windows.h>

#include <objbase.h>
#include <process.h>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "winbase/Handles.h"

namespace qelvane {

// COM on the calling thread for the object's lifetime, where the thread has
// none yet.
class TComApartment {
public:
  TComApartment() : FStarted(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ~TComApartment() {
    if (FStarted) CoUninitialize();
  }
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

private:
  bool FStarted;
};

// A lock for data that steps on second threads share: one holder at a time,
// while a TSlimLock::TScope of it lives.
class TSlimLock {
public:
  class TScope {
  public:
    explicit TScope(TSlimLock& ALock) : FLock(ALock.FLock) { AcquireSRWLockExclusive(&FLock); }
    ~TScope() { ReleaseSRWLockExclusive(&FLock); }
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

  private:
    SRWLOCK& FLock;
  };

private:
  SRWLOCK FLock = SRWLOCK_INIT;
};

template <class T> class TSecondThread {
public:
  explicit TSecondThread(std::function<T()> AJob) : FJob(std::move(AJob)) {
    FThread.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &TSecondThread::Run, this, 0, nullptr)));
  }
  ~TSecondThread() {
    if (FThread) WaitForSingleObject(FThread.get(), INFINITE);
  }
  TSecondThread(const TSecondThread&) = delete;
  TSecondThread& operator=(const TSecondThread&) = delete;

  // The job's result; call once.
  T Wait() {
    if (FThread) {
      WaitForSingleObject(FThread.get(), INFINITE);
      FThread.reset();
    } else {
      Execute();
    }
    if (FError) std::rethrow_exception(FError);
    return std::move(*FResult);
  }

private:
  static unsigned __stdcall Run(void* AThis) {
    TComApartment com;
    static_cast<TSecondThread*>(AThis)->Execute();
    return 0;
  }
  void Execute() {
    try {
      FResult.emplace(FJob());
    } catch (...) {
      FError = std::current_exception();
    }
  }

  std::function<T()> FJob;
  std::optional<T> FResult;
  std::exception_ptr FError;
  UniqueHandle FThread;
};

} // namespace qelvane
