#include "xml/xpath/XPathExtended.h"

#include "base/text/STRLocale.h"

#include <cmath>
#include <string>

namespace {

// UTF-8 to wide characters; an invalid sequence stops the text there.
std::wstring sVersLarge(const xmlChar* psz) {
    std::wstring s;
    if (psz == nullptr) return s;
    while (*psz != 0) {
        int nLongueur = 4;
        int c = xmlGetUTF8Char(psz, &nLongueur);
        if (c < 0 || nLongueur <= 0) break;
        s.push_back(static_cast<wchar_t>(c));
        psz += nLongueur;
    }
    return s;
}

// The mode argument (top of the stack): a number, or converted by number();
// false with error 11 when it gives no number.
bool bPopMode(xmlXPathParserContextPtr ctxt, int* pnMode) {
    if (ctxt->value != nullptr && ctxt->value->type != XPATH_NUMBER) xmlXPathNumberFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK) return false;
    if (ctxt->value == nullptr || ctxt->value->type != XPATH_NUMBER || std::isnan(ctxt->value->floatval)) {
        xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
        return false;
    }
    double d = xmlXPathPopNumber(ctxt);
    *pnMode = std::isfinite(d) && std::fabs(d) < 2147483648.0 ? static_cast<int>(d) : 0;
    return true;
}

// The top of the stack as a string (converted by string() when needed);
// null with error 11 otherwise. The caller frees it.
xmlXPathObjectPtr pxmlPopTexte(xmlXPathParserContextPtr ctxt) {
    if (ctxt->value != nullptr && ctxt->value->type != XPATH_STRING) xmlXPathStringFunction(ctxt, 1);
    if (ctxt->error != XPATH_EXPRESSION_OK) return nullptr;
    if (ctxt->value == nullptr || ctxt->value->type != XPATH_STRING) {
        xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
        return nullptr;
    }
    return valuePop(ctxt);
}

// Pops s1, s2 and the optional mode of equal, compare and start.
bool bPopArguments(xmlXPathParserContextPtr ctxt, int nargs, xmlXPathObjectPtr* ppxmlS1, xmlXPathObjectPtr* ppxmlS2,
                   int* pnMode) {
    *ppxmlS1 = *ppxmlS2 = nullptr;
    *pnMode = 3;
    if (nargs != 2 && nargs != 3) {
        xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
        return false;
    }
    if (ctxt->valueNr < ctxt->valueFrame + nargs) {
        xmlXPathErr(ctxt, XPATH_STACK_ERROR);
        return false;
    }
    if (nargs == 3 && !bPopMode(ctxt, pnMode)) return false;
    *ppxmlS2 = pxmlPopTexte(ctxt);
    if (*ppxmlS2 == nullptr) return false;
    *ppxmlS1 = pxmlPopTexte(ctxt);
    if (*ppxmlS1 == nullptr) {
        xmlXPathFreeObject(*ppxmlS2);
        *ppxmlS2 = nullptr;
        return false;
    }
    return true;
}

void MinMax(xmlXPathParserContextPtr ctxt, int nargs, bool bMax) {
    if (nargs != 1) {
        xmlXPathErr(ctxt, XPATH_INVALID_ARITY);
        return;
    }
    if (ctxt->valueNr < ctxt->valueFrame + 1) {
        xmlXPathErr(ctxt, XPATH_STACK_ERROR);
        return;
    }
    if (ctxt->value == nullptr || (ctxt->value->type != XPATH_NODESET && ctxt->value->type != XPATH_XSLT_TREE)) {
        xmlXPathErr(ctxt, XPATH_INVALID_TYPE);
        return;
    }
    xmlXPathObjectPtr pxmlEnsemble = valuePop(ctxt);
    double dResultat = 0;
    if (xmlNodeSetPtr pxmlNoeuds = pxmlEnsemble->nodesetval) {
        for (int i = 0; i < pxmlNoeuds->nodeNr; ++i) {
            double d = xmlXPathCastNodeToNumber(pxmlNoeuds->nodeTab[i]);
            if (std::isnan(d)) continue;
            if (bMax ? d > dResultat : d < dResultat) dResultat = d;
        }
    }
    xmlXPathFreeObject(pxmlEnsemble);
    valuePush(ctxt, xmlXPathNewFloat(dResultat));
}

}  // namespace

bool __xmlXPathCompareFunction(xmlXPathParserContextPtr ctxt, int nargs, int* pnResultat) {
    xmlXPathObjectPtr pxmlS1, pxmlS2;
    int nMode;
    if (!bPopArguments(ctxt, nargs, &pxmlS1, &pxmlS2, &nMode)) return false;
    if (nMode == 0) {
        *pnResultat = xmlStrcmp(pxmlS1->stringval, pxmlS2->stringval);
    } else {
        *pnResultat = STR_nCompareW(sVersLarge(pxmlS1->stringval).c_str(), sVersLarge(pxmlS2->stringval).c_str(),
                                    static_cast<unsigned>(nMode));
    }
    xmlXPathFreeObject(pxmlS1);
    xmlXPathFreeObject(pxmlS2);
    return true;
}

void xmlXPathEqualFunction(xmlXPathParserContextPtr ctxt, int nargs) {
    int nResultat = 0;
    if (__xmlXPathCompareFunction(ctxt, nargs, &nResultat)) valuePush(ctxt, xmlXPathNewBoolean(nResultat == 0));
}

void xmlXPathCompareFunction(xmlXPathParserContextPtr ctxt, int nargs) {
    int nResultat = 0;
    if (__xmlXPathCompareFunction(ctxt, nargs, &nResultat)) valuePush(ctxt, xmlXPathNewFloat(nResultat));
}

void xmlXPathStartFunction(xmlXPathParserContextPtr ctxt, int nargs) {
    xmlXPathObjectPtr pxmlS1, pxmlS2;
    int nMode;
    if (!bPopArguments(ctxt, nargs, &pxmlS1, &pxmlS2, &nMode)) return;
    bool bDebut;
    if (nMode == 0) {
        bDebut = xmlStrncmp(pxmlS1->stringval, pxmlS2->stringval, xmlStrlen(pxmlS2->stringval)) == 0;
    } else {
        std::wstring s2 = sVersLarge(pxmlS2->stringval);
        bDebut = STR_nNCompare(sVersLarge(pxmlS1->stringval).c_str(), s2.c_str(), static_cast<int>(s2.size()),
                               static_cast<unsigned>(nMode)) == 0;
    }
    xmlXPathFreeObject(pxmlS1);
    xmlXPathFreeObject(pxmlS2);
    valuePush(ctxt, xmlXPathNewBoolean(bDebut));
}

void xmlXPathMinFunction(xmlXPathParserContextPtr ctxt, int nargs) { MinMax(ctxt, nargs, false); }
void xmlXPathMaxFunction(xmlXPathParserContextPtr ctxt, int nargs) { MinMax(ctxt, nargs, true); }

bool bEnregistreFonctionsXPath(xmlXPathContextPtr pxmlContexte) {
    if (pxmlContexte == nullptr) return false;
    return xmlXPathRegisterFunc(pxmlContexte, BAD_CAST "equal", xmlXPathEqualFunction) == 0 &&
           xmlXPathRegisterFunc(pxmlContexte, BAD_CAST "start", xmlXPathStartFunction) == 0 &&
           xmlXPathRegisterFunc(pxmlContexte, BAD_CAST "max", xmlXPathMaxFunction) == 0 &&
           xmlXPathRegisterFunc(pxmlContexte, BAD_CAST "min", xmlXPathMinFunction) == 0 &&
           xmlXPathRegisterFunc(pxmlContexte, BAD_CAST "compare", xmlXPathCompareFunction) == 0;
}

xmlXPathContextPtr pxmlCreeContexteXPath(xmlDocPtr pxmlDoc) {
    xmlXPathContextPtr pxmlContexte = xmlXPathNewContext(pxmlDoc);
    if (pxmlContexte != nullptr && !bEnregistreFonctionsXPath(pxmlContexte)) {
        xmlXPathFreeContext(pxmlContexte);
        return nullptr;
    }
    return pxmlContexte;
}
