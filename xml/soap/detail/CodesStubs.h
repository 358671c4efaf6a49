// Type codes of the values the SOAP area's language stubs hand back.
#pragma once

inline constexpr int kBINAIRE = 28;
