// The description of a query of the application (a query element of the
// project) as the virtual machine gives it by name (IVM slot 358): what a
// data link bound to the query's name needs, the name under which the
// database engine knows the query's result. Not counted: it lives as long
// as the virtual machine. Operations used by position, placed once, here.
#pragma once

class IDescriptionRequeteKL {
public:
    // 0: the query's name in the project.
    virtual const wchar_t* vpszGetNom() = 0;
    // 1: the name the engine's calls take for the query's result (the
    // effective file name of a link on the query).
    virtual const wchar_t* vpszGetNomEffectif() = 0;

protected:
    ~IDescriptionRequeteKL() = default;
};
