// The prefix of the menu files.
constexpr const char* kPraefix = "deplox-";
