// MTOM/XOP on the request side: CMTOMPatcher decides, binary value by binary
// value, whether the bytes that the attachment store holds for a value's node
// go inline as base64 text or become a separate part of a multipart/related
// body (the node then holds an xop:Include pointing at the part).
#pragma once
#include <string>
#include <vector>

#include "base/strings/KLBIN.h"

class CXMLNoeudMosa;
class IEntiteXSD;

class CMTOMPatcher {
public:
    // The XOP namespace of the Include element.
    static constexpr const char* kNS_XOP = "http://www.w3.org/2004/08/xop/include";
    // Values up to this many bytes always go inline.
    static constexpr int kTAILLE_INLINE_MAX = 200;

    struct STPart {
        std::string sId;
        CKLBIN clOctets;
    };

    // Patches a variable and all its sub-variables, depth first.
    void PatchBinary(IEntiteXSD* piVariable);
    // Patches one node when it is a binary value with bytes in the store.
    void PatchNoeud(CXMLNoeudMosa* pclNoeud);

    void SetMTOM(bool b) { m_bMTOM = b; }
    bool bMTOM() const { return m_bMTOM; }
    const std::vector<STPart>& tabParts() const { return m_tabParts; }

    // Appends a part under a new identifier.
    void _AddPart(const CKLBIN& clOctets, std::string& sId);
    // A new GUID as 32 upper-case hexadecimal digits.
    static void _GenPartId(std::string& sId);

private:
    bool m_bMTOM = false;
    std::vector<STPart> m_tabParts;
};
