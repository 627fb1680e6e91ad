#include <QTextStream>

// The main window is not built yet; the program has nothing to show.
int main()
{
  QTextStream(stderr) << "Vimaro: the main window is not built yet, so nothing can start.\n";
  return 0;
}
