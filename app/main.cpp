// Placeholder until the engine's App lands.
int main() { return 0; }
