// Fuzzes edits of XML trees through node objects: the input is a script of
// operations over two documents (add, insert, move, delete, rename, set
// text, copy between the documents, assignment, navigation, releasing objects, resetting
// a document, inner XML and plain text read back from the input, node
// resets, homonyms, twins and temporary children). After each step both documents are written, and every
// top-level element written must parse back. Never a crash, a leak, a use
// of a freed node or a tree that cannot be written.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "xml/document/SauveXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/xop/XOPData.h"

namespace {

const char* const kNoms[] = {"a", "b", "p:x", "q:y", "c-1", "\xc3\xa9t\xc3\xa9"};
const wchar_t* const kNomsW[] = {L"n", L"p:z", L"1 x", L"\u00e9"};
// Names that keys may carry (a key's name is taken as it is).
const wchar_t* const kCles[] = {L"n", L"p:z", L"\u00e9", L"a"};
const char* const kTextes[] = {"", "t", " \n  u\n", "<&>", "]]>"};
const char* const kSources[] = {"<r xmlns:p='urn:p'><a>t</a><p:b k='v'>u<![CDATA[c]]></p:b><!--n--></r>",
                                "<s xmlns='urn:d' xmlns:q='urn:q'><q:t/>x</s>"};

void Charge(CXMLDocumentMosa* p, int n) {
    CXErrorModule e;
    p->bOuvreContenu(reinterpret_cast<const unsigned char*>(kSources[n]), static_cast<unsigned>(strlen(kSources[n])),
                     L"fuzz", nullptr, &e, 0, nullptr);
}

void Verifie(CXMLDocumentMosa* p) {
    xmlDocPtr pDoc = p->pstGetDoc();
    if (!pDoc) return;
    for (xmlNodePtr r = pDoc->children; r; r = r->next) {
        if (r->type != XML_ELEMENT_NODE) continue;
        CKLBIN b;
        if (!CSauveXML(pDoc, r).bSauveToKLBIN(b, 2, "UTF-8")) abort();
        xmlDocPtr pRelu = xmlReadMemory(reinterpret_cast<const char*>(b.pGetData()), b.nGetSize(), nullptr, "UTF-8",
                                        XML_PARSE_NONET);
        if (!pRelu) abort();
        xmlFreeDoc(pRelu);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzxml::DemarreXML(false);
    CXMLDocumentMosa* apDoc[2] = {new CXMLDocumentMosa(), new CXMLDocumentMosa()};
    Charge(apDoc[0], 0);
    Charge(apDoc[1], 1);
    std::vector<INoeudXML*> vNoeuds;
    auto Garde = [&](INoeudXML* pi) {
        if (pi) vNoeuds.push_back(pi);
    };
    Garde(apDoc[0]->piGetRacine(0));
    Garde(apDoc[1]->piGetRacine(0));
    size_t i = 0;
    auto Octet = [&]() -> unsigned { return i < nTaille ? pData[i++] : 0; };
    auto Noeud = [&]() -> INoeudXML* { return vNoeuds.empty() ? nullptr : vNoeuds[Octet() % vNoeuds.size()]; };
    const CKLBIN clPiece(reinterpret_cast<const unsigned char*>("xop"), 3);
    for (int nPas = 0; i < nTaille && nPas < 64; ++nPas) {
        const unsigned nOp = Octet() % 19;
        INoeudXML* pi = Noeud();
        if (!pi && nOp != 12 && nOp != 13) continue;
        auto* pcl = static_cast<CXMLNoeudMosa*>(pi);
        // A text of up to 31 bytes of the input, each byte one character.
        auto Texte = [&]() {
            std::wstring w;
            for (unsigned n = Octet() % 32; n > 0 && i < nTaille; --n) w += static_cast<wchar_t>(Octet());
            return w;
        };
        INoeudXML* piSortie = nullptr;
        switch (nOp) {
        case 0: pi->vbAjouteFilsUTF8(kNoms[Octet() % 6], kTextes[Octet() % 5], &piSortie); break;
        case 1: pi->vbInsereFils(kNoms[Octet() % 6], L"i", static_cast<int>(Octet() % 5), &piSortie); break;
        case 2: pi->vbAjouteFilsEx(Noeud(), 1, &piSortie); break;
        case 3: pi->vbSupprime(); break;
        case 4: Octet() & 1 ? pi->vbSetNom(kNomsW[Octet() % 4]) : pi->vbSetNom(kNoms[Octet() % 6]); break;
        case 5: pi->bSetContenu(Octet() & 1 ? L"w" : L" <\n"); break;
        case 6: pi->vbAjouteFilsEx(Noeud(), 0, &piSortie); break;
        case 7: Garde(pi->piGetFils(static_cast<int>(Octet() % 4))); break;
        case 8: Garde(Octet() & 1 ? pi->piGetParent() : pi->piGetFilsDernier()); break;
        case 9: pi->vbInsereFrere(Noeud(), static_cast<int>(Octet() & 1), &piSortie); break;
        case 10: pi->vbMoveToNext(-1, static_cast<int>(Octet() & 1)); break;
        case 11: {
            if (xmlNodePtr p = static_cast<CXMLNoeudMosa*>(pi)->pstGetNoeud()) CXOPData::rclGetInstance().SetData(p, clPiece);
            const unsigned n = Octet();
            if (n & 2) {
                if (INoeudXML* piSource = Noeud())
                    static_cast<CXMLNoeudMosa*>(pi)->Affecte(static_cast<CXMLNoeudMosa*>(piSource), n >> 2, nullptr);
            } else {
                Garde(pi->vpiClone(apDoc[n & 1], nullptr));
            }
            break;
        }
        case 12:
            if (!vNoeuds.empty()) {
                const size_t n = Octet() % vNoeuds.size();
                vNoeuds[n]->ReleaseRef();
                vNoeuds.erase(vNoeuds.begin() + static_cast<long>(n));
            }
            break;
        case 14: {
            CXErrorModule e;
            const std::wstring w = Texte();
            pcl->bSetInnerXML(w.c_str(), &e);
            pcl->czGetInnerXML(&e);
            break;
        }
        case 15: pcl->RAZ(); break;
        case 16: Garde(pcl->pclGetHomonyme(static_cast<int>(Octet() % 4))); break;
        case 17: Octet() & 1 ? (void)pcl->bSupprimeToutJumeau() : Garde(pcl->pclGetFilsParNom(kCles[Octet() % 4], false)); break;
        case 18: {
            CXErrorModule e;
            std::string s;
            for (wchar_t c : Texte()) s += static_cast<char>(c);
            pcl->bDeserialise(CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size())), &e);
            break;
        }
        default: {
            const unsigned d = Octet() & 1;
            apDoc[d]->_LibereTout(true);
            Charge(apDoc[d], static_cast<int>(d));
            Garde(apDoc[d]->piGetRacine(0));
            break;
        }
        }
        Garde(piSortie);
        // Asking the text and source of every object touches only live nodes.
        for (INoeudXML* p : vNoeuds) {
            p->csGetSourceXML();
            p->csGetContenu();
        }
        Verifie(apDoc[0]);
        Verifie(apDoc[1]);
    }
    for (INoeudXML* p : vNoeuds) p->ReleaseRef();
    apDoc[0]->vRelease();
    apDoc[1]->vRelease();
    if (CXOPData::rclGetInstance().nGetNbEntrees() != 0) abort();  // every freed node forgot its bytes
    return 0;
}
