// SEAM: the file handles of the file built-ins (built-in function library)
// are not built yet; the file handle module replaces this file. Until then no
// file can be open; the shut-down call is only recorded.
#include "Files/Function/Function_File.h"

#include "Files/Runner/Runner_SeamLog.h"

void File_CloseAll()
{
    SeamLog_Record("File_CloseAll");
}
