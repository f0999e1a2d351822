#pragma once
// Memory chunks for a large inflate whose pages a second thread has already
// touched. The first write to a fresh page costs a page fault, and on the
// virtual machines the installer is tested and benchmarked on that costs
// about as much as inflating into it (some 300 ms for 110 MB). The thread
// allocates and touches a few chunks ahead of the inflater, so the faults are
// taken on another core while the inflater runs on.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace qelvane {

class TPrefaultedChunks {
public:
  // Starts the thread; it keeps up to Ahead chunks of ChunkSize bytes ready.
  TPrefaultedChunks(size_t ChunkSize, size_t Ahead);
  // Stops the thread (at once: it looks for the stop between small steps)
  // and frees the chunks nobody took.
  ~TPrefaultedChunks();
  TPrefaultedChunks(const TPrefaultedChunks&) = delete;
  TPrefaultedChunks& operator=(const TPrefaultedChunks&) = delete;

  // The next ready chunk, waiting for it if the thread is behind. Where the
  // thread could not allocate, the chunk is allocated here (a failure throws
  // std::bad_alloc as any allocation).
  std::unique_ptr<uint8_t[]> Take();

private:
  void Run();

  const size_t FChunkSize;
  const size_t FAhead;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<std::unique_ptr<uint8_t[]>> FReady;
  std::atomic<bool> FStop = false;
  bool FFailed = false;
  std::thread FThread;
};

} // namespace qelvane
