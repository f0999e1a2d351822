#include "core/payload/PrefaultedChunks.h"

#include <algorithm>
#include <new>

namespace qelvane {

namespace {

// The smallest page of the systems the installer runs on.
constexpr size_t PageSize = 4096;
// Pages touched between two looks at the stop request.
constexpr size_t PagesPerStep = 64;

} // namespace

TPrefaultedChunks::TPrefaultedChunks(size_t ChunkSize, size_t Ahead)
    : FChunkSize(ChunkSize), FAhead(Ahead), FThread([this] { Run(); }) {}

TPrefaultedChunks::~TPrefaultedChunks() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStop = true;
  }
  FChanged.notify_all();
  FThread.join();
}

std::unique_ptr<uint8_t[]> TPrefaultedChunks::Take() {
  std::unique_lock<std::mutex> lock(FLock);
  FChanged.wait(lock, [this] { return !FReady.empty() || FFailed; });
  if (FReady.empty()) {
    lock.unlock();
    return std::make_unique_for_overwrite<uint8_t[]>(FChunkSize);
  }
  std::unique_ptr<uint8_t[]> chunk = std::move(FReady.front());
  FReady.pop_front();
  lock.unlock();
  FChanged.notify_all();
  return chunk;
}

void TPrefaultedChunks::Run() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(FLock);
      FChanged.wait(lock, [this] { return FStop || FReady.size() < FAhead; });
      if (FStop) return;
    }
    std::unique_ptr<uint8_t[]> chunk;
    try {
      chunk = std::make_unique_for_overwrite<uint8_t[]>(FChunkSize);
    } catch (const std::bad_alloc&) {
      {
        std::lock_guard<std::mutex> lock(FLock);
        FFailed = true;
      }
      FChanged.notify_all();
      return;
    }
    // One write per page brings the page in; the inflater overwrites it.
    volatile uint8_t* bytes = chunk.get();
    for (size_t at = 0; at < FChunkSize; at += PageSize * PagesPerStep) {
      if (FStop.load(std::memory_order_relaxed)) return;
      const size_t end = std::min(FChunkSize, at + PageSize * PagesPerStep);
      for (size_t p = at; p < end; p += PageSize)
        bytes[p] = 0;
    }
    {
      std::lock_guard<std::mutex> lock(FLock);
      FReady.push_back(std::move(chunk));
    }
    FChanged.notify_all();
  }
}

} // namespace qelvane
