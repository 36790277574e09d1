#include "TaskWindow.h"

#include <QVBoxLayout>

using namespace checkgrid;

TaskWindow::TaskWindow(QWidget* parent)
    : QWidget(parent),
      tasks_(std::make_unique<TClientDataSet>()),
      source_(std::make_unique<TDataSource>()),
      grid_(std::make_unique<TDBGrid>()),
      doneBox_(std::make_unique<TDBCheckBox>()),
      navigator_(std::make_unique<TDBNavigator>()) {
    setWindowTitle(QStringLiteral("Tasks"));

    // The schema, made in code: no stored packet, no description file.
    tasks_->setName("Tasks");
    tasks_->addFieldDef("Title", TFieldType::ftString, 40);
    tasks_->addFieldDef("Done", TFieldType::ftString, 1);
    tasks_->addFieldDef("Urgent", TFieldType::ftInteger);
    // A new task is not done and not urgent.
    tasks_->AfterInsert = [](TDataSet& set) {
        set.fieldByName("Done")->setAsString("N");
        set.fieldByName("Urgent")->setAsString("0");
    };
    tasks_->createDataSet();
    addTask("Write the release notes", false, true);
    addTask("Water the plants", true, false);
    addTask("Book the train", false, false);
    tasks_->first();
    source_->setDataSet(tasks_.get());

    // Done and Urgent as check boxes: key list line 0 is ticked, line 1 clear.
    TDBGridColumn& title = grid_->addColumn();
    title.setFieldName("Title");
    title.setWidth(240);
    TDBGridColumn& done = grid_->addColumn();
    done.setFieldName("Done");
    done.setWidth(50);
    done.setCheckboxes(true);
    done.setKeyList({"Y", "N"});
    TDBGridColumn& urgent = grid_->addColumn();
    urgent.setFieldName("Urgent");
    urgent.setCheckboxes(true);
    urgent.setKeyList({"1", "0"});
    urgent.setWidth(60);
    grid_->setDataSource(source_.get());

    doneBox_->setCaption(QStringLiteral("Done"));
    doneBox_->setDataField("Done");
    doneBox_->setValueChecked("Y");
    doneBox_->setValueUnchecked("N");
    doneBox_->setDataSource(source_.get());

    navigator_->setDataSource(source_.get());

    // The controls keep the size they are given: the layout gives the grid
    // the room there is, the box and the navigator their own height.
    doneBox_->setFixedHeight(20);
    navigator_->setFixedSize(240, 25);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_.get(), 1);
    layout->addWidget(doneBox_.get());
    layout->addWidget(navigator_.get());
    resize(420, 240);
}

TaskWindow::~TaskWindow() = default;

void TaskWindow::addTask(const char* title, bool done, bool urgent) {
    tasks_->append();
    tasks_->fieldByName("Title")->setAsString(title);
    tasks_->fieldByName("Done")->setAsString(done ? "Y" : "N");
    tasks_->fieldByName("Urgent")->setAsString(urgent ? "1" : "0");
    tasks_->post();
}
