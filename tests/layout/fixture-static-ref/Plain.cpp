// A window flag that any line can change.
struct TFlags {
  bool Locked = false;
};

TFlags& Flags() {
  static TFlags flags;
  return flags;
}
