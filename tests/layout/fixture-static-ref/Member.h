// The same, as a static member function in a class.
#pragma once

#include <map>
#include <string>

class TRegistry {
public:
  static std::map<std::string, int>& Entries() {
    static std::map<std::string, int> entries{{"a", 1}};
    return entries;
  }
};
