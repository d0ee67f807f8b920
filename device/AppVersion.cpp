namespace qor {
const char* appVersion() {
    return "0.1.0";
}
}  // namespace qor
