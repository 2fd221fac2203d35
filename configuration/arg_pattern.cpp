/*
 * Matches an argument against a small pattern language by following every possible position in the
 * pattern at once. The pattern is compiled into a list of atoms, and a state is the index of the
 * next atom to match. Each character turns the current set of states into the next, so there is no
 * backtracking.
 */
#include "configuration/arg_pattern.hpp"

#include <algorithm>
#include <vector>

namespace vellorand::config {
namespace {

struct Atom {
  enum class Kind { literal, any, set } kind = Kind::literal;
  char c = 0;
  std::vector<std::pair<unsigned char, unsigned char>> ranges;  // for a set
  bool negated = false;
  bool repeated = false;  // `*`: zero or more
  bool matches(char ch) const {
    if (kind == Kind::any) return true;
    if (kind == Kind::literal) return ch == c;
    bool in = false;
    // Compared as unsigned, so bytes from 0x80 up do not turn negative and fall outside their
    // range.
    for (auto [lo, hi] : ranges)
      in = in || (static_cast<unsigned char>(ch) >= lo && static_cast<unsigned char>(ch) <= hi);
    return in != negated;
  }
};

// `+` becomes the atom once and then repeated. Patterns come from the build, never from a page.
std::vector<Atom> compile(std::string_view p) {
  std::vector<Atom> atoms;
  for (std::size_t i = 0; i < p.size();) {
    Atom a;
    if (p[i] == '.') {
      a.kind = Atom::Kind::any;
      ++i;
    } else if (p[i] == '[') {
      a.kind = Atom::Kind::set;
      ++i;
      if (i < p.size() && p[i] == '^') {
        a.negated = true;
        ++i;
      }
      // A `]` in first place, also after `^`, is a member of the set and does not close it.
      for (bool first = true; i < p.size() && (first || p[i] != ']'); first = false) {
        unsigned char lo = static_cast<unsigned char>(p[i++]);
        if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
          a.ranges.emplace_back(lo, static_cast<unsigned char>(p[i + 1]));
          i += 2;
        } else {
          a.ranges.emplace_back(lo, lo);
        }
      }
      ++i;  // the closing bracket
    } else {
      if (p[i] == '\\' && i + 1 < p.size()) ++i;
      a.c = p[i++];
    }
    if (i < p.size() && (p[i] == '*' || p[i] == '+')) {
      bool plus = p[i++] == '+';
      // "a+" becomes the atoms a and a*, so at least one match is needed.
      if (plus) atoms.push_back(a);
      a.repeated = true;
    }
    atoms.push_back(std::move(a));
  }
  return atoms;
}

// Adds state `s` and every state reachable from it by skipping repeated atoms.
void add_state(const std::vector<Atom>& atoms, std::size_t s, std::vector<char>& states) {
  // A state already marked ends the walk, since its skips were followed when it was marked.
  while (s <= atoms.size() && !states[s]) {
    states[s] = 1;
    if (s == atoms.size() || !atoms[s].repeated) break;
    ++s;
  }
}

}  // namespace

bool arg_pattern_match(std::string_view pattern, std::string_view arg) {
  const std::vector<Atom> atoms = compile(pattern);
  std::vector<char> current(atoms.size() + 1, 0), next(atoms.size() + 1, 0);
  add_state(atoms, 0, current);
  for (char ch : arg) {
    std::fill(next.begin(), next.end(), 0);
    bool alive = false;
    for (std::size_t s = 0; s < atoms.size(); ++s) {
      if (!current[s] || !atoms[s].matches(ch)) continue;
      // A repeated atom stays in place to match again. For "a+" on "aa", the states go from {0} to
      // {1, 2} and again {1, 2}; 2 is the end, so it matches.
      add_state(atoms, atoms[s].repeated ? s : s + 1, next);
      alive = true;
    }
    if (!alive) return false;
    current.swap(next);
  }
  return current[atoms.size()] != 0;
}

std::string literal_arg_pattern(std::string_view text) {
  std::string out;
  for (char c : text) {
    // `-` needs no escape, as it is special only inside a set.
    if (c == '.' || c == '[' || c == ']' || c == '\\' || c == '*' || c == '+' || c == '^') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace vellorand::config
