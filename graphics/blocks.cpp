// The one instance of each shared block of the graphics library.
#include "graphics/blocks.h"

namespace gfx {

RealBlock<52> zeb1;
Zeb2 zeb2;
IntBlock<4> zeb3;
RealBlock<11> zeb4;
RealBlock<14> zeb5;
std::int32_t zeb6 = 0;
std::int32_t zeb7 = 0;
std::int32_t zeb8 = 0;
Zeb10 zeb10;
RealBlock<6> zeb13;
float zeb14 = 0;
IntBlock<1> zeb18;
Zeb3tx zeb3tx;
Zebstr zebstr;
RealBlock<8> zebsrt;
RealBlock<32> zebpol;
RealBlock<3> zxposi;
IntBlock<21> sftcp;
std::string csftcp(72, ' ');

} // namespace gfx
