#pragma once
// What a scrolling list asks of its data source: sections of a header and items, the space each
// takes along the list's axis (points), the cells made on demand, whether a cell that leaves the
// visible band is destroyed (true) or kept, switched off, for the source to hand out again
// (false), and the clicks on cells or beside them.
namespace Tarq::Interface {

class Control;

class IListControl {
public:
    virtual ~IListControl() = default;
    virtual int SectionCount() = 0;
    virtual int ItemCount(int section) = 0;
    virtual Control* CreateHeader(int section) = 0;
    virtual Control* CreateItem(int section, int index) = 0;
    virtual bool WillHeaderDestroy(Control* ctrl, int section) = 0;
    virtual bool WillItemDestroy(Control* ctrl, int section, int index) = 0;
    virtual float GetHeaderSpace(int section) = 0;
    virtual float GetItemSpace(int section, int index) = 0;
    virtual void OnItemClick(int section, int index) = 0;
    virtual void OnHeaderClick(int section) = 0;
    virtual void OnBesideClick() = 0;
};

}  // namespace Tarq::Interface
