#include "tools/ddhost/output.h"

#include <cerrno>
#include <cstring>

namespace ddhost {

Output::Output(int fd, WriteFn write) : fd_(fd), write_(write), buffer_(std::size_t{1} << 16) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

int Output::Finish(bool whole_lines) {
  Drain(whole_lines ? LinesEnd() : pptr());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_;
}

Output::int_type Output::overflow(int_type c) {
  if (!Drain(LinesEnd())) return traits_type::eof();
  if (pptr() == epptr()) {
    // One line fills the buffer: it grows, as the line is not yet whole.
    const auto held = pptr() - pbase();
    buffer_.resize(buffer_.size() * 2);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(held));
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int Output::sync() { return Drain(LinesEnd()) ? 0 : -1; }

const char* Output::LinesEnd() const {
  for (const char* p = pptr(); p > pbase(); --p) {
    if (p[-1] == '\n') return p;
  }
  return pbase();
}

bool Output::Drain(const char* end) {
  for (const char* p = pbase(); p < end && error_ == 0;) {
    const ssize_t n = write_(fd_, p, static_cast<std::size_t>(end - p));
    if (n > 0) {
      p += n;
    } else if (n == 0) {
      // A write that took nothing would take nothing again.
      error_ = EIO;
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  // What is left moves to the front; after a failure, nothing is.
  const auto rest = error_ == 0 ? pptr() - end : 0;
  if (rest > 0) std::memmove(buffer_.data(), end, static_cast<std::size_t>(rest));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  pbump(static_cast<int>(rest));
  return error_ == 0;
}

}  // namespace ddhost
