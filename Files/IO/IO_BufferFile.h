// File handles for binary and text files. A file is never read or written
// piece by piece on disk: opening reads the whole file into a grow buffer,
// reads, writes and seeks work on that buffer, and closing a file opened for
// writing writes the buffer back in one piece through the save-location
// mapping (a temporary file renamed into place). Binary and text files have
// tables of their own of 31 handles each (1 to 31).
#pragma once

#include <cstdint>

class IBuffer;

struct SBufferFile {
    IBuffer* buffer;     // the file's bytes (grow, alignment 1)
    uint8_t text;        // opened with "t"
    char* fileName;      // written back to at close (modes that write), else null
    uint8_t write;       // written back at close
};

// Mode letters: "r" read, "w" write, "a" append (read, write, position at
// the end), "+" write, "t" text. Null when nothing was read and no write was asked.
SBufferFile* BufferFile_Open(const char* name, const char* mode);
// Writes back the used bytes when the file writes, then frees it.
void BufferFile_Close(SBufferFile* file);
int32_t BufferFile_Tell(SBufferFile* file);
// Origins 0 start, 1 relative, 2 end; any other origin changes nothing.
int32_t BufferFile_Seek(SBufferFile* file, int32_t offset, int origin);
bool BufferFile_Eof(SBufferFile* file);
// At the end, or the next byte is 13 or 10.
bool BufferFile_Eoln(SBufferFile* file);
// The next byte; at the end the position still moves on and -1 is returned.
int BufferFile_ReadByte(SBufferFile* file);
// White space skipped, then a decimal number; the bytes taken (0 and a value
// of 0 when no number follows, and then nothing is taken).
int32_t BufferFile_ReadReal(SBufferFile* file, double* out);
int32_t BufferFile_Read(void* destination, int32_t size, int32_t count, SBufferFile* file);
int32_t BufferFile_Write(const void* source, int32_t size, int32_t count, SBufferFile* file);
// Every line feed not preceded by a carriage return is written as CR LF.
int32_t BufferFile_WriteText(SBufferFile* file, const char* text);

// ---- Handles ------------------------------------------------------------------------
// Shut-down: every file still open is closed, files opened for writing
// (binary and text) written back; the asynchronous request list is forgotten.
void File_CloseAll();
// Start-up: both tables emptied (objects left by an earlier run freed unwritten).
void File_ResetHandleTables();
// The binary-file and text-file built-ins, registered in the file family's order.
void File_RegisterBinaryFunctions();
void File_RegisterTextFunctions();
