#pragma once
// The one escaping of text shown to a person: every name, value, file name
// and reason that reaches a line of output or a failure's reason goes
// through it, so that none breaks or forges a line or reaches a terminal as
// a control sequence.
#include <string>
#include <string_view>

namespace platform {

// The text as valid UTF-8: each invalid sequence (a byte no UTF-8 has, a
// sequence cut short, an overlong form, a surrogate, a code point beyond
// U+10FFFF) becomes U+FFFD, and a byte that could start a sequence of its
// own is read again, as JSON writers replace them.
std::string ValidUtf8(std::string_view text);

// Valid UTF-8 text with every character that could act on a terminal and
// that JSON leaves raw written as \uXXXX: DEL, the C1 controls (U+0085
// breaks a line, U+009B starts a control sequence), the bidirectional
// marks, embeddings, overrides and isolates (they reorder what a terminal
// shows after them), and the line and paragraph separators. In a JSON
// document that is the same text, and on a line it is inert.
std::string EscapeUnsafe(std::string_view text);

// A text as it stands on a line of its own: made valid UTF-8, line breaks
// and the other C0 controls and DEL escaped (\n, \r, \t, \xNN), and then
// EscapeUnsafe. Printable(Printable(x)) is Printable(x).
std::string Printable(std::string_view text);

// A path as it may appear in a one-line reason: quoted, its quotes and
// backslashes escaped, then made printable.
std::string QuotedPath(std::string_view path);

}  // namespace platform
