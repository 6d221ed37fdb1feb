// The pattern table and its compiled form, built once for a whole test program.
#pragma once

#include "CompiledTally.h"
#include "CoupPatterns.h"

inline const TCoupPatterns& Table()
{
    static const TCoupPatterns table = BuiltPatterns();
    return table;
}

inline const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(Table());
    return compiled;
}
