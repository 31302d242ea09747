// The buffer built-in family: RegisterBufferFunctions adds its 34 built-ins
// to the registry (declared with the other families in Function_Families.h).
#pragma once

void RegisterBufferFunctions();
// Forgets the open asynchronous group, its pending saves and loads and the
// group options (a new run; tests).
void BufferAsync_ResetGroup();
