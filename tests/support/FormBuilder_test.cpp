// The fixture builder writes the container byte for byte as the loader reads
// it; checked here against hand-worked offsets so a fault in the builder
// cannot hide behind the same fault in the loader.
#include "support/FormBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FormBuilderTest, WritesListsRecordsStringsAndReferencesInTheGameDataLayout)
{
    FormBuilder b(14);
    b.KeepInsertionOrder();
    FormChunk& list = b.AddListChunk("SPRT");
    FormRecord& first = list.AddSlot();
    list.AddEmptySlot();
    FormRecord& second = list.AddSlot();
    first.Str("ab").U32(7);
    second.Ref(first.Self(), 4).U16(0x0102);
    const std::vector<uint8_t> block = b.Build();

    // "FORM", body size; "SPRT" at 8 with its data at 16: {3, off0, 0, off2},
    // then the first record (8 bytes) at 32 and the second (6 bytes) at 40.
    ASSERT_EQ(std::memcmp(block.data(), "FORM", 4), 0);
    EXPECT_EQ(FormRead32(block, 4), block.size() - 8);
    EXPECT_EQ(std::memcmp(&block[8], "SPRT", 4), 0);
    EXPECT_EQ(FormRead32(block, 12), 16u + 8u + 6u);
    EXPECT_EQ(FormRead32(block, 16), 3u);
    EXPECT_EQ(FormRead32(block, 20), 32u);
    EXPECT_EQ(FormRead32(block, 24), 0u);
    EXPECT_EQ(FormRead32(block, 28), 40u);
    EXPECT_EQ(FormRead32(block, 36), 7u);
    EXPECT_EQ(FormRead32(block, 40), 36u);   // the first record plus 4
    EXPECT_EQ(block[44], 0x02);
    EXPECT_EQ(block[45], 0x01);

    // "STRG" next at 46: {1, record}, the record {2, 'a', 'b', 0} padded to 8.
    EXPECT_EQ(std::memcmp(&block[46], "STRG", 4), 0);
    EXPECT_EQ(FormRead32(block, 54), 1u);
    const uint32_t record = FormRead32(block, 58);
    EXPECT_EQ(record, 62u);
    EXPECT_EQ(FormRead32(block, record), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[record + 4])), "ab");
    // A string field points past the length word.
    EXPECT_EQ(FormRead32(block, 32), record + 4);
    EXPECT_EQ(block.size(), record + 8u);
    ASSERT_EQ(b.Places().size(), 2u);
    EXPECT_EQ(b.Places()[1].tag, "STRG");
}

TEST(FormBuilderTest, OrdersChunksAsTheLoaderNeedsAndChainsCodeUses)
{
    FormBuilder b(14);
    b.AddListChunk("TXTR");
    b.AddListChunk("TPAG");
    b.AddRawChunk("SOND", {});
    b.SetOptions(FormOptions{});
    b.SetGeneral(FormGeneral{});
    b.AddCode("c").UseVariable("v", 1).UseVariable("v", 6);
    const std::vector<uint8_t> block = b.Build();
    std::vector<std::string> tags;
    for (const auto& p : b.Places()) tags.push_back(p.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"GEN8", "OPTN", "SOND", "TPAG", "CODE", "VARI", "STRG", "TXTR"}));

    // VARI: {name, 2 uses, first use}; the first use's operand holds its top
    // bits and the 8-byte distance to the second; the last holds 0.
    uint32_t vari = 0;
    for (const auto& p : b.Places())
        if (p.tag == "VARI") vari = p.header + 8;
    EXPECT_EQ(FormRead32(block, vari + 4), 2u);
    const uint32_t use = FormRead32(block, vari + 8);
    EXPECT_EQ(FormRead32(block, use + 4), (1u << 29) | 8u);
    EXPECT_EQ(FormRead32(block, use + 12), 6u << 29);
}

TEST(FormBuilderTest, WritesSpritesTexturePageItemsAndTexturePages)
{
    FormBuilder b(14);
    FormTexturePageItem t;
    t.sourceX = 3;
    t.targetWidth = -2;
    t.page = 7;
    const std::vector<FormRef> items = b.AddTexturePageChunk({t});
    FormSprite s;
    s.name = "spr";
    s.width = 10, s.height = 2;
    s.xOrigin = 5;
    s.frames = {items[0], FormRef{}};
    std::vector<uint8_t> mask(20, 0);
    mask[0] = 1;    // row 0, pixel 0: the top bit of the first byte
    mask[19] = 1;   // row 1, pixel 9: bit 6 of the row's second byte
    s.masks = {mask};
    b.AddSpriteChunk({s});
    b.AddTextureChunk({{0x89, 'P', 'N', 'G', 1}});
    const std::vector<uint8_t> block = b.Build();
    uint32_t sprt = 0, tpag = 0, txtr = 0;
    for (const auto& p : b.Places()) {
        if (p.tag == "SPRT") sprt = p.header + 8;
        if (p.tag == "TPAG") tpag = p.header + 8;
        if (p.tag == "TXTR") txtr = p.header + 8;
    }

    // SPRT: {1, record}; the record's 15 words, 2 frame offsets, the mask
    // count and 2 rows of 2 bytes, padded to 4.
    const uint32_t r = FormRead32(block, sprt + 4);
    EXPECT_EQ(r, sprt + 8);
    EXPECT_EQ(FormRead32(block, r + 4), 10u);
    EXPECT_EQ(FormRead32(block, r + 48), 5u);
    EXPECT_EQ(FormRead32(block, r + 56), 2u);
    EXPECT_EQ(FormRead32(block, r + 60), FormRead32(block, tpag + 4));
    EXPECT_EQ(FormRead32(block, r + 64), 0u);
    EXPECT_EQ(FormRead32(block, r + 68), 1u);
    EXPECT_EQ(block[r + 72], 0x80);
    EXPECT_EQ(block[r + 73], 0x00);
    EXPECT_EQ(block[r + 74], 0x00);
    EXPECT_EQ(block[r + 75], 0x40);
    EXPECT_EQ(b.Places()[0].size, 8u + 76u);

    // TPAG: eleven 16-bit fields.
    const uint32_t item = FormRead32(block, tpag + 4);
    EXPECT_EQ(block[item], 3);
    EXPECT_EQ(block[item + 12], 0xFE);
    EXPECT_EQ(block[item + 13], 0xFF);
    EXPECT_EQ(block[item + 20], 7);

    // TXTR: {1, entry}; the entry {flags, image}, the image after it.
    const uint32_t entry = FormRead32(block, txtr + 4);
    EXPECT_EQ(FormRead32(block, entry), 0u);
    EXPECT_EQ(FormRead32(block, entry + 4), entry + 8);
    EXPECT_EQ(block[entry + 8], 0x89);
}

} // namespace
