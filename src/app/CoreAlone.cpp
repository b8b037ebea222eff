// Does nothing when run. The program exists for its link: it takes in the whole core with
// QtCore and QtGui alone, so a widget, D-Bus or Linux-binding call in the core fails the build.
int main() { return 0; }
