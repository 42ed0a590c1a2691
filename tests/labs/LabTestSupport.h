#pragma once

// A small valid lab file, line by line, for the tests to break one line at a time.

#include <string>

namespace LabTest {

// Line 14 is the check's tolerance, line 13 the measured column.
inline const std::string SmallLab = R"lab({
  "format": "carb-engine-lab", "version": 1,
  "id": "small",
  "title": {"ru": "КПД при ε = 8", "en": "Efficiency at ε = 8"},
  "goal": {"ru": "Сравнить КПД модели с циклом Отто.", "en": "Compare with the Otto cycle."},
  "theory": {"text": {"ru": "КПД цикла Отто", "en": "The Otto efficiency"},
             "formulas": ["η = 1 − ε^(1−γ)"], "help": ["cycle", "journal"]},
  "setup": {"model": "specified", "gas": "monatomic", "compression": 8, "panels": ["journal"]},
  "steps": [
    {"text": {"ru": "Отметьте цикл при ε = 8.", "en": "Mark a cycle at ε = 8."},
     "prediction": {"kind": "number", "unit": "%"},
     "measure": {"source": "journal",
                 "column": "efficiency"},
     "check": {"tolerance": 0.5},
     "feedback": {"pass": {"ru": "Верно.", "en": "Right."},
                  "fail": {"ru": "Проверьте настройки.", "en": "Check the settings."}},
     "questions": [{"text": {"ru": "Почему меньше?", "en": "Why lower?"}}]}
  ],
  "conclusion": {"ru": "КПД растёт с ε.", "en": "The efficiency grows with ε."}
}
)lab";

// SmallLab's step on the test bench: the spark advance of the best brake efficiency.
inline std::string BenchLab() {
    std::string Text = SmallLab;
    const std::string From = R"("column": "efficiency"})";
    Text.replace(Text.find(From), From.size(),
                 R"("column": "spark_advance"}, "bench": {"rpm": 3000, "compression": 8})");
    const std::string Tolerance = R"("tolerance": 0.5)";
    Text.replace(Text.find(Tolerance), Tolerance.size(), R"("tolerance": 6)");
    return Text;
}

} // namespace LabTest
