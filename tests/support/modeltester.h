#pragma once
// Qt's model tester over a test's models: it checks a model's structure at
// once and again at every change the model announces, for as long as it
// lives; a fault stops the test program with the tester's message.

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>

#include <memory>
#include <vector>

namespace karvel::test {

/// Testers of a model and, for a proxy, of the models behind it.
class ModelTesters {
public:
    ModelTesters() = default;
    explicit ModelTesters(QAbstractItemModel* model) { watch(model); }

    void watch(QAbstractItemModel* model)
    {
        for (; model; model = sourceOf(model))
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    std::size_t size() const { return m_testers.size(); }

private:
    static QAbstractItemModel* sourceOf(QAbstractItemModel* model)
    {
        auto* proxy = qobject_cast<QAbstractProxyModel*>(model);
        return proxy ? proxy->sourceModel() : nullptr;
    }

    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

} // namespace karvel::test
