#include "tools/ddhost/output.h"

#include <cerrno>

namespace ddhost {

Output::Output(int fd, WriteFn write) : fd_(fd), write_(write) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

int Output::Finish() {
  sync();
  return error_;
}

Output::int_type Output::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int Output::sync() { return Drain() ? 0 : -1; }

bool Output::Drain() {
  for (const char* p = pbase(); p < pptr() && error_ == 0;) {
    const ssize_t n = write_(fd_, p, static_cast<std::size_t>(pptr() - p));
    if (n > 0) {
      p += n;
    } else if (n == 0) {
      // A write that took nothing would take nothing again.
      error_ = EIO;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return error_ == 0;
}

}  // namespace ddhost
