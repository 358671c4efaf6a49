// The gate of the web pages module ("PageGate", proxy 19 of module 31): the
// door through which the other modules read the properties of a page's
// controls by number. Each operation sits at its slot (counted from 0); the
// fillers between keep the positions and are never called. Objects pass as
// the pages module's own object pointers (void* here: the other modules
// never look inside). Property 14 of a list control is its number of rows,
// property 1 of a row sub-object its value.
#pragma once

class CAny;
class CXError;

#define KV_PAGEGATE_R(n) virtual void IPageGateReserved##n() {}

class IPageGate {
public:
    // 0: frees the gate the library shop handed out.
    virtual void Release() = 0;
    KV_PAGEGATE_R(1) KV_PAGEGATE_R(2) KV_PAGEGATE_R(3) KV_PAGEGATE_R(4) KV_PAGEGATE_R(5) KV_PAGEGATE_R(6)
    KV_PAGEGATE_R(7) KV_PAGEGATE_R(8) KV_PAGEGATE_R(9) KV_PAGEGATE_R(10)
    // 11: a property of a page object read by number into the value: 1, or
    // 0 with the error filled (when given).
    virtual int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError* pclErreur) = 0;

    static constexpr int SLOT_RELEASE = 0;
    static constexpr int SLOT_GET_PROPRIETE = 11;
    static constexpr int PROP_NB_LIGNE = 14;
    static constexpr int PROP_VALEUR = 1;

protected:
    ~IPageGate() = default;
};

#undef KV_PAGEGATE_R

constexpr int PAGEGATE_PROXY = 19;
constexpr int PAGEGATE_COMPOSANTE = 31;
constexpr const wchar_t* PAGEGATE_NOM = L"PageGate";
