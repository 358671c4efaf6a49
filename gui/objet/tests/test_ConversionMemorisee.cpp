// The remembered conversion answers what dynamic_cast answers, whatever the
// order of the classes met: targets at other places in the object, objects
// that do not convert, two source subobjects in one object.
#include <gtest/gtest.h>

#include "gui/objet/ConversionMemorisee.h"

namespace {

struct Source {
    virtual ~Source() = default;
    int nSource = 0;
};
struct Cible {
    virtual ~Cible() = default;
    int nCible = 0;
};
struct Autre {
    virtual ~Autre() = default;
    double d[3] = {};
};
// The target right after the source, or behind another base.
struct A : Source, Cible {};
struct B : Autre, Source, Cible {};
// No target.
struct C : Source {};
// Two source subobjects, one target: each converts to the same target.
struct Gauche : Source {};
struct Droite : Source {};
struct D : Gauche, Droite, Cible {};
// The target reached through a virtual base.
struct E : virtual Source, Cible {};

using Conversion = CConversionMemorisee<Cible, Source>;

TEST(ConversionMemorisee, AnswersAsDynamicCastInAnyOrder) {
    A a;
    B b;
    C c;
    D d;
    E e;
    Source* const sources[] = {
        &a, &a, &b, &a, &c, &c, &b, static_cast<Gauche*>(&d), static_cast<Droite*>(&d),
        static_cast<Droite*>(&d), static_cast<Gauche*>(&d), &e, &e, &c, &a, &b, &b,
    };
    for (size_t i = 0; i < std::size(sources); ++i) {
        SCOPED_TRACE(i);
        Source* p = sources[i];
        EXPECT_EQ(Conversion::pclConvertit(p), dynamic_cast<Cible*>(p));
    }
    EXPECT_EQ(Conversion::pclConvertit(nullptr), nullptr);
    // Another object of a class already met converts to its own target.
    A a2;
    EXPECT_EQ(Conversion::pclConvertit(&a2), static_cast<Cible*>(&a2));
    EXPECT_EQ(Conversion::pclConvertit(&a2)->nCible, 0);
}

}  // namespace
