/*
 * Edits one input line and runs it through Console, which writes to the string streams out_ and
 * err_; Submit moves their text into the scrollback and empties them for the next line.
 * historyPos_ ties Submit to the history keys.
 */
#include "console/ConsoleOverlay.h"

namespace tl {

void ConsoleOverlay::Type(const std::string& utf8) {
  for (char c : utf8)
    if (c != '\n' && c != '\r') input_ += c;
}

void ConsoleOverlay::Backspace() {
  // Remove one whole UTF-8 character.
  while (!input_.empty()) {
    unsigned char b = static_cast<unsigned char>(input_.back());
    input_.pop_back();
    // A continuation byte has the top bits 10, so for C3 A9 the loop removes A9, then C3, and
    // stops.
    if ((b & 0xC0) != 0x80) break;
  }
}

void ConsoleOverlay::Append(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    scrollback_.push_back(text.substr(start, nl - start));
    // Stepping past the newline means `a\nb\n` gives two lines, with no empty third.
    start = nl + 1;
  }
  while (scrollback_.size() > kScrollback) scrollback_.pop_front();
}

bool ConsoleOverlay::Submit() {
  std::string line = input_;
  input_.clear();
  if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
  historyPos_ = history_.size();
  Append("> " + line);
  bool running = console_.Execute(line);
  Append(out_.str());
  Append(err_.str());
  out_.str("");
  err_.str("");
  return running;
}

void ConsoleOverlay::HistoryUp() {
  if (historyPos_ == 0) return;
  input_ = history_[--historyPos_];
}

void ConsoleOverlay::HistoryDown() {
  if (historyPos_ >= history_.size()) return;
  ++historyPos_;
  input_ = historyPos_ < history_.size() ? history_[historyPos_] : std::string();
}

std::vector<std::string> ConsoleOverlay::Lines() const {
  std::vector<std::string> lines(scrollback_.begin(), scrollback_.end());
  lines.push_back("> " + input_ + "_");
  return lines;
}

}  // namespace tl
