<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccessibleText</name>
    <message>
        <source>未选中</source>
        <extracomment>What a screen reader reads for a check box that is not checked.</extracomment>
        <translation>unchecked</translation>
    </message>
    <message>
        <source>已选中</source>
        <extracomment>What a screen reader reads for a check box that is checked.</extracomment>
        <translation>checked</translation>
    </message>
    <message>
        <source>混合</source>
        <extracomment>What a screen reader reads for objects edited together that hold different values.</extracomment>
        <translation>mixed</translation>
    </message>
    <message>
        <source>Set</source>
        <extracomment>What a screen reader reads for the button that opens a block&apos;s own window.</extracomment>
        <translation>Set</translation>
    </message>
    <message>
        <source>已修改</source>
        <extracomment>Added to a value&apos;s description for a screen reader: it differs from its default.</extracomment>
        <translation>modified</translation>
    </message>
    <message>
        <source>只读</source>
        <extracomment>Added to a value&apos;s description for a screen reader: it cannot be edited.</extracomment>
        <translation>read only</translation>
    </message>
    <message numerus="yes">
        <source>%n 个属性</source>
        <extracomment>A class or group row&apos;s description for a screen reader: how many rows it holds.</extracomment>
        <translation>
            <numerusform>%n property</numerusform>
            <numerusform>%n properties</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CProperty</name>
    <message>
        <source>端口</source>
        <extracomment>A port&apos;s row label is this, the port name, then the label&apos;s end.</extracomment>
        <translation>Port </translation>
    </message>
    <message>
        <source>显示名称</source>
        <translation> show name</translation>
    </message>
    <message>
        <source>图元显示名称</source>
        <extracomment>Row label of the element&apos;s show name, the _ShowName property.</extracomment>
        <translation>Element show name</translation>
    </message>
</context>
<context>
    <name>ColorFontEditor</name>
    <message>
        <source>选择颜色…</source>
        <extracomment>The button of a color&apos;s editor that opens the color dialog.</extracomment>
        <translation>Choose colour…</translation>
    </message>
    <message>
        <source>选择字体…</source>
        <extracomment>The button of a font&apos;s editor that opens the font dialog.</extracomment>
        <translation>Choose font…</translation>
    </message>
</context>
<context>
    <name>ListItems</name>
    <message>
        <source>… 还有 %1 项</source>
        <extracomment>The last row of a long list&apos;s items: how many items it does not show.</extracomment>
        <translation>… %1 more</translation>
    </message>
</context>
<context>
    <name>CompoundFields</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>宽度</source>
        <extracomment>A field of a size or rect value.</extracomment>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <extracomment>A field of a size or rect value.</extracomment>
        <translation>Height</translation>
    </message>
    <message>
        <source>红</source>
        <extracomment>A colour channel.</extracomment>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <extracomment>A colour channel.</extracomment>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <extracomment>A colour channel.</extracomment>
        <translation>Blue</translation>
    </message>
    <message>
        <source>透明度</source>
        <extracomment>A colour&apos;s opacity channel.</extracomment>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>字体</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Family</translation>
    </message>
    <message>
        <source>字号</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Point size</translation>
    </message>
    <message>
        <source>粗体</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Underline</translation>
    </message>
    <message>
        <source>删除线</source>
        <extracomment>A field of a font value.</extracomment>
        <translation>Strike out</translation>
    </message>
</context>
<context>
    <name>CPropertyTreeView</name>
    <message>
        <source>测点串</source>
        <extracomment>Key word of point-string rows: only rows whose label contains it take point drops, so hosts label such rows with the same translation.</extracomment>
        <translation>Point string</translation>
    </message>
    <message>
        <source>请把检索器中的点拖到属性中含“测点串”的行里</source>
        <extracomment>Prompt after a point was dropped on a row without the key word.</extracomment>
        <translation>Drag points from the point browser onto a row whose label contains “Point string”</translation>
    </message>
    <message>
        <source>点被拖到属性为“</source>
        <extracomment>The prompt after a point was written is this, the row label, then the prompt&apos;s end.</extracomment>
        <translation>Point dropped on property “</translation>
    </message>
    <message>
        <source>”中</source>
        <translation>”</translation>
    </message>
    <message>
        <source>粗体</source>
        <extracomment>Follows a font&apos;s family and size in a cell that shows a font.</extracomment>
        <translation>bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <extracomment>Follows a font&apos;s family and size in a cell that shows a font.</extracomment>
        <translation>italic</translation>
    </message>
    <message>
        <source>重置为 %1</source>
        <extracomment>Tooltip of a row&apos;s reset button: the default it puts back.</extracomment>
        <translation>Reset to %1</translation>
    </message>
    <message>
        <source>在 %1 和 %2 之间</source>
        <extracomment>Tooltip of a spin box that refused a key: the value would leave its range.</extracomment>
        <translation>Between %1 and %2</translation>
    </message>
    <message>
        <source>没有属性匹配“%1”</source>
        <extracomment>Shown in the empty view when the filter leaves no row.</extracomment>
        <translation>No property matches “%1”</translation>
    </message>
    <message>
        <source>文本不符合要求的格式</source>
        <extracomment>Tooltip of a line edit whose text does not match the row&apos;s pattern.</extracomment>
        <translation>The text does not match the required format</translation>
    </message>
    <message>
        <source>文本不是此属性类型的值</source>
        <extracomment>Tooltip of a line edit whose text is no number or Bool of the row&apos;s type.</extracomment>
        <translation>The text is not a value of this property&apos;s type</translation>
    </message>
    <message numerus="yes">
        <source>%n 个对象</source>
        <extracomment>The label of the class row of objects edited together.</extracomment>
        <translation>
            <numerusform>%n object</numerusform>
            <numerusform>%n objects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项</source>
        <extracomment>What a cell shows for a list or map value: its number of items.</extracomment>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message>
        <source>更改 %1</source>
        <extracomment>The name of an undo step that changed the row of this label.</extracomment>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>复制值</source>
        <extracomment>An action of a row&apos;s context menu.</extracomment>
        <translation>Copy value</translation>
    </message>
    <message>
        <source>粘贴值</source>
        <extracomment>An action of a row&apos;s context menu.</extracomment>
        <translation>Paste value</translation>
    </message>
    <message>
        <source>重置</source>
        <extracomment>An action of a row&apos;s context menu: back to the default.</extracomment>
        <translation>Reset</translation>
    </message>
    <message>
        <source>复制名称</source>
        <extracomment>An action of a row&apos;s context menu: the property&apos;s name.</extracomment>
        <translation>Copy name</translation>
    </message>
    <message>
        <source>全部展开</source>
        <extracomment>An action of the view&apos;s context menu: every row expanded.</extracomment>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>全部折叠</source>
        <extracomment>An action of the view&apos;s context menu: every row collapsed.</extracomment>
        <translation>Collapse all</translation>
    </message>
    <message>
        <source>按字母排序</source>
        <extracomment>A checkable action of the view&apos;s context menu: the rows by their labels.</extracomment>
        <translation>Sort alphabetically</translation>
    </message>
    <message>
        <source>在前面插入项</source>
        <extracomment>An action of a list item&apos;s context menu: a new item before it.</extracomment>
        <translation>Insert item before</translation>
    </message>
    <message>
        <source>删除项</source>
        <extracomment>An action of a list item&apos;s context menu.</extracomment>
        <translation>Remove item</translation>
    </message>
    <message>
        <source>上移</source>
        <extracomment>An action of a list item&apos;s context menu: the item one place up.</extracomment>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <extracomment>An action of a list item&apos;s context menu: the item one place down.</extracomment>
        <translation>Move down</translation>
    </message>
    <message>
        <source>追加项</source>
        <extracomment>An action of a list&apos;s context menu: a new item after the last.</extracomment>
        <translation>Append item</translation>
    </message>
</context>
</TS>
