#include "BlockSpec.h"

#include "Protocol.h"

#include <algorithm>

int BlockSpec::payloadLength() const
{
    int last = -1;
    for (const FieldSpec &field : fields)
        last = std::max(last, field.payloadByte);
    return last + 1;
}

int payloadLength(BlockCode code)
{
    if (code == bcInfo)
        return Protocol::InfoLength;
    static const int lengths[] = {basicBlock().payloadLength(), pedalAssistBlock().payloadLength(),
                                  throttleBlock().payloadLength()};
    return lengths[blockSpec(code).page];
}

int settingsCount()
{
    int count = 0;
    for (const BlockSpec *block : allBlocks())
        count += static_cast<int>(block->fields.size());
    return count;
}
