// The tests' own start: the process sets what the tests depend on, whatever
// its parent left set. A parent may leave signals ignored (some service
// managers ignore SIGCHLD, which takes a child's status before waitpid can;
// some runners ignore SIGPIPE) or blocked, and any umask. Each test that
// depends on the current folder or the temporary folder's name sets them
// itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
  // Only an ignored signal is reset: what a handler this process installed
  // before main (a sanitizer's) catches stays caught.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
      action.sa_handler = SIG_DFL;
      sigaction(signal, &action, nullptr);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  umask(022);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
