// The program `bubble` (being written).
int main() { return 0; }
