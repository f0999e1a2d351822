#include <gtest/gtest.h>

#include <stdexcept>

#include "winbase/SecondThread.h"

using namespace qelvane;

// The job runs on another thread, in a COM apartment of its own, while the
// caller goes on; its result, or what it threw, comes out of Wait.
TEST(SecondThread, RunsTheJobElsewhereAndGivesItsResultOrError) {
  const DWORD caller = GetCurrentThreadId();
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  UniqueHandle goOwner(go);
  TSecondThread<DWORD> job([go] {
    // Waits for the caller: the caller is not blocked by the start.
    WaitForSingleObject(go, INFINITE);
    // A multithreaded apartment: a second start in it says so.
    const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (again != S_FALSE) throw std::runtime_error("no apartment");
    CoUninitialize();
    return GetCurrentThreadId();
  });
  SetEvent(go);
  const DWORD ran = job.Wait();
  EXPECT_NE(ran, 0u);
  EXPECT_NE(ran, caller);

  TSecondThread<bool> failing([]() -> bool { throw std::runtime_error("the job failed"); });
  try {
    failing.Wait();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the job failed");
  }
}
