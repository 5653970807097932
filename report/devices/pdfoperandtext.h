// The text of the operands libHaru writes into a page. Every operator goes
// through helpers of the library: it clears a 512-byte buffer (HPDF_MemSet),
// formats each real operand (HPDF_FToA), measures and copies each operand's
// text (HPDF_StrLen, HPDF_StrCpy) and copies it into the page's stream
// (HPDF_MemCpy), each byte by byte. A whole-book PDF writes tens of millions
// of operands, nearly all of a few hundred values, and those helpers were a
// fifth of its time. This library defines them, so that libHaru's own calls
// reach them first: clearing, measuring and copying are the C library's, and
// each real is formatted by libHaru's own function once and then written
// again from what it wrote. The bytes are those libHaru alone writes. Every
// write into a stream (HPDF_Stream_Write) that fits the room left in a memory
// stream's last block is copied there at once, as the library's memory
// stream would copy it; any other write is the library's own.
//
// Each thread keeps its own remembered values. libHaru's text of a real
// depends on the value alone as long as the rounding mode is the default,
// which nothing in the program changes.
#pragma once

class PdfOperandText
{
public:
    // What libHaru's formatting of `value` leaves in `s`, given room up to
    // `end`: the same bytes, the same returned end of the text.
    static char* WriteReal(char* s, float value, char* end);
};
