#pragma once
// Work run on a second thread while the calling thread goes on: Start(Job)
// runs Job there with COM started for it (a multithreaded apartment), and
// get() on the returned future waits for its result (an exception Job throws
// comes out of get()). Where no thread can start, Job runs in get() instead,
// on the calling thread and its apartment.
#include <objbase.h>

#include <future>
#include <utility>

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

template <class TJob> auto OnSecondThread(TJob Job) {
  return std::async(std::launch::async | std::launch::deferred, [Job = std::move(Job)]() mutable {
    TComApartment com;
    return Job();
  });
}

} // namespace qelvane
