#pragma once
// A task list on the checkgrid kit: a record set made in code with a title, a
// Done text that holds "Y" or "N" and an Urgent number that holds 1 or 0,
// shown in a grid whose Done and Urgent columns are check boxes, with a check
// box bound to Done and a navigator.

#include <QWidget>
#include <memory>

#include <checkgrid/controls.h>

using namespace checkgrid;

class TaskWindow : public QWidget {
    Q_OBJECT
public:
    explicit TaskWindow(QWidget* parent = nullptr);
    ~TaskWindow() override;

    TClientDataSet& tasks() const { return *tasks_; }
    TDBGrid& grid() const { return *grid_; }
    TDBCheckBox& doneBox() const { return *doneBox_; }
    TDBNavigator& navigator() const { return *navigator_; }

private:
    void addTask(const char* title, bool done, bool urgent);

    // The record set and its source go last: the controls leave them first.
    std::unique_ptr<TClientDataSet> tasks_;
    std::unique_ptr<TDataSource> source_;
    std::unique_ptr<TDBGrid> grid_;
    std::unique_ptr<TDBCheckBox> doneBox_;
    std::unique_ptr<TDBNavigator> navigator_;
};
