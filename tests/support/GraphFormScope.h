#pragma once

// Points the global chart window at a test's own form and always puts the previous one back,
// so no later test sees a pointer to a destroyed form.

#include "ui/chart/GraphUnit.h"

class TGraphFormScope {
public:
    explicit TGraphFormScope(TGraphForm& Form)
        : FPrevious(GraphForm) {
        GraphForm = &Form;
    }
    ~TGraphFormScope() { GraphForm = FPrevious; }
    TGraphFormScope(const TGraphFormScope&) = delete;
    TGraphFormScope& operator=(const TGraphFormScope&) = delete;

private:
    TGraphForm* FPrevious;
};
