// COPYZLP: the installer. Placeholder until it lands.
int main() { return 0; }
