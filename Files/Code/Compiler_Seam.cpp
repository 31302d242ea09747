// SEAM: the byte-code generator is not built yet; the generator of
// "Byte code: format, generator, disassembler and interpreter" replaces this
// file. Until then a unit compiled from text gets no byte code (it runs in
// the tree interpreter with "-oldexec", and runs nothing otherwise).
#include "Files/Code/Code_Compile.h"

#include "Files/Runner/Runner_SeamLog.h"

void CodeGen_CompileUnit(CCode* /*code*/)
{
    SeamLog_Record("CodeGen_CompileUnit");
}
