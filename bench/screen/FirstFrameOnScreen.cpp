// first_frame_on_screen AREA TIMEOUT_MS PROGRAM [ARGS...]
//
// Starts PROGRAM and prints the milliseconds from its start to the first
// whole frame of the X screen on which a window shows painted content: at
// least AREA pixels that are neither the screen as it was before the start
// nor black (a window mapped but not painted yet), with no black part left
// inside the rectangle they span. The screen is read
// from outside the program, so what is counted is what a user would see.
// Then the program is killed and the screen is waited for to be bare again.
// Prints "timeout" when nothing was painted within TIMEOUT_MS. With
// FIRST_FRAME_DUMP=<file.ppm> the counted frame is written there; with
// FIRST_FRAME_TIMELINE=1 each frame read is listed on stderr (wall-clock ms,
// ms since the start, pixels painted).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Reads the whole screen of the display it is given (and closes), through shared memory where the server offers it
// (a read then takes about a millisecond, so the time resolution stays fine
// on a loaded machine), else through the protocol.
class TScreen {
public:
  TScreen(Display* ADpy, int AScreen)
      : Dpy(ADpy), Root(RootWindow(ADpy, AScreen)), Width(DisplayWidth(ADpy, AScreen)),
        Height(DisplayHeight(ADpy, AScreen)) {
    if (!XShmQueryExtension(Dpy)) return;
    Visual* visual = DefaultVisual(Dpy, AScreen);
    FShared = XShmCreateImage(Dpy, visual, DefaultDepth(Dpy, AScreen), ZPixmap, nullptr, &FInfo, Width, Height);
    if (!FShared) return;
    FInfo.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(FShared->bytes_per_line) * Height, IPC_CREAT | 0600);
    FInfo.shmaddr = FShared->data = static_cast<char*>(shmat(FInfo.shmid, nullptr, 0));
    FInfo.readOnly = False;
    shmctl(FInfo.shmid, IPC_RMID, nullptr); // gone once both sides detach
    if (FInfo.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(Dpy, &FInfo)) {
      FShared->data = nullptr; // not the image's to free
      XDestroyImage(FShared);
      FShared = nullptr;
    }
  }
  // Lets the shared memory go, then the display (which it owns).
  ~TScreen() {
    if (FShared) {
      XShmDetach(Dpy, &FInfo);
      FShared->data = nullptr; // not the image's to free
      XDestroyImage(FShared);
      shmdt(FInfo.shmaddr);
    }
    XCloseDisplay(Dpy);
  }
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;

  Display* const Dpy;
  const Window Root;
  const int Width, Height;

  // The pixels of the whole screen, 0x00RRGGBB.
  std::vector<unsigned long> Grab() const {
    std::vector<unsigned long> out;
    XImage* img = FShared;
    if (img && !XShmGetImage(Dpy, Root, img, 0, 0, AllPlanes)) img = nullptr;
    if (!img) img = XGetImage(Dpy, Root, 0, 0, Width, Height, AllPlanes, ZPixmap);
    if (!img) return out;
    out.resize(static_cast<size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y) {
      const char* row = img->data + static_cast<size_t>(y) * img->bytes_per_line;
      for (int x = 0; x < Width; ++x)
        out[static_cast<size_t>(y) * Width + x] = img->bits_per_pixel == 32
                                                      ? *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xFFFFFF
                                                      : XGetPixel(img, x, y) & 0xFFFFFF;
    }
    if (img != FShared) XDestroyImage(img);
    return out;
  }

private:
  XImage* FShared = nullptr;
  XShmSegmentInfo FInfo{};
};

// Pixels that differ from the bare screen and are not black.
bool IsPainted(unsigned long Now, unsigned long Bare) {
  return Now != Bare && Now != 0;
}

long Painted(const std::vector<unsigned long>& Now, const std::vector<unsigned long>& Bare) {
  long n = 0;
  for (size_t i = 0; i < Now.size() && i < Bare.size(); ++i)
    if (IsPainted(Now[i], Bare[i])) ++n;
  return n;
}

// A whole frame: at least AArea painted pixels, and within the rectangle
// they span at most 1% black (a part of a window not painted yet, such as a
// picture not drawn yet, shows black; black text stays below that). Run on
// a desktop that is not black: a window fading in is then painted from its
// first step, blended with the desktop, never black.
bool IsWholeFrame(const std::vector<unsigned long>& Now, const std::vector<unsigned long>& Bare, int Width,
                  long AArea) {
  if (Now.size() != Bare.size()) return false;
  int left = Width, top = -1, right = -1, bottom = -1;
  long painted = 0;
  for (size_t i = 0; i < Now.size(); ++i) {
    if (!IsPainted(Now[i], Bare[i])) continue;
    const int x = static_cast<int>(i % Width), y = static_cast<int>(i / Width);
    ++painted;
    if (top < 0) top = y;
    bottom = y;
    if (x < left) left = x;
    if (x > right) right = x;
  }
  if (painted < AArea) return false;
  const long box = static_cast<long>(right - left + 1) * (bottom - top + 1);
  long unpainted = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const size_t i = static_cast<size_t>(y) * Width + x;
      if (Now[i] == 0) ++unpainted;
    }
  return unpainted * 100 <= box;
}

// Wall-clock milliseconds, to line the timeline up with a program's own.
long long WallMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The frame that was counted, for a look at what passed (FIRST_FRAME_DUMP).
void WritePpm(const char* Path, const std::vector<unsigned long>& Pixels, int Width, int Height) {
  FILE* f = std::fopen(Path, "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", Width, Height);
  for (unsigned long p : Pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: first_frame_on_screen AREA TIMEOUT_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const long area = std::atol(argv[1]);
  const long timeoutMs = std::atol(argv[2]);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "first_frame_on_screen: no X display\n");
    return 2;
  }
  const int scr = DefaultScreen(dpy);
  const TScreen screen(dpy, scr);
  const std::vector<unsigned long> bare = screen.Grab();

  const Clock::time_point start = Clock::now();
  const bool timeline = std::getenv("FIRST_FRAME_TIMELINE") != nullptr;
  if (timeline) std::fprintf(stderr, "%lld start\n", WallMillis());
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    // Its own output is not the measurement.
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 1);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  if (child < 0) return 2;
  setpgid(child, child);

  double shownMs = -1;
  for (;;) {
    const std::vector<unsigned long> now = screen.Grab();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (timeline) std::fprintf(stderr, "%lld %.1f ms: %ld painted\n", WallMillis(), ms, Painted(now, bare));
    if (IsWholeFrame(now, bare, screen.Width, area)) {
      shownMs = ms;
      if (const char* dump = std::getenv("FIRST_FRAME_DUMP")) WritePpm(dump, now, screen.Width, screen.Height);
      break;
    }
    if (ms > timeoutMs) break;
  }
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  // The next run starts from a bare screen.
  const Clock::time_point killed = Clock::now();
  while (Painted(screen.Grab(), bare) > 0 && Clock::now() - killed < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (shownMs < 0) {
    std::printf("timeout\n");
    return 1;
  }
  std::printf("%.1f\n", shownMs);
  return 0;
}
