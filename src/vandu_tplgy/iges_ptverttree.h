// The red-black tree of (point, vertex) pairs behind the vertex lookup by
// coordinates. Points are ordered by iges_genpoint3::operator<, which counts
// coordinates within 1e-6 as equal. That order is not a strict weak ordering
// (its ties are not transitive), so no standard ordered container may hold
// these points: the tree is written here, and it relies on the order only to
// choose a side, never for its own consistency.
//
// Every tree shares one black sentinel node, _Nil, standing for every missing
// child. The first tree made allocates it, the last one destroyed frees it.
#pragma once

#include <utility>

#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

struct PointPair {
    iges_genpoint3 point;
    IGES_VertexTagHandle vertex;
};

class KIVOIgesPtVertTree {
public:
    enum ColorType { Red, Black };

    struct Node {
        Node* left = nullptr;
        Node* parent = nullptr;
        Node* right = nullptr;
        PointPair value;
        ColorType color = Red;
    };

    // Designates one node; the header stands for the end.
    class iterator {
    public:
        iterator() noexcept : m_node(nullptr) {}
        explicit iterator(Node* node) noexcept : m_node(node) {}

        PointPair& operator*() const noexcept { return m_node->value; }
        PointPair* operator->() const noexcept { return &m_node->value; }
        iterator& operator++() noexcept {
            _Inc();
            return *this;
        }
        iterator& operator--() noexcept {
            _Dec();
            return *this;
        }
        bool operator==(const iterator& o) const noexcept { return m_node == o.m_node; }
        bool operator!=(const iterator& o) const noexcept { return m_node != o.m_node; }
        Node* node() const noexcept { return m_node; }

        // In-order successor; from the largest node, the end.
        void _Inc() noexcept;
        // In-order predecessor; from the end, the largest node.
        void _Dec() noexcept;

    private:
        Node* m_node;
    };

    // With `multipleKeys`, insert adds a point equivalent to one held already.
    explicit KIVOIgesPtVertTree(bool multipleKeys = false);
    KIVOIgesPtVertTree(const KIVOIgesPtVertTree& other);
    KIVOIgesPtVertTree& operator=(const KIVOIgesPtVertTree& other);
    ~KIVOIgesPtVertTree();

    iterator begin() const noexcept { return iterator(m_header->left); }
    iterator end() const noexcept { return iterator(m_header); }
    int size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    bool multipleKeys() const noexcept { return m_multi; }

    // The node of the pair and whether it was added: without the multiple
    // keys flag a point equivalent to a neighbour's is refused and that node
    // answered.
    std::pair<iterator, bool> insert(const PointPair& pair);
    // The held point equivalent to the probe that the search from the root
    // reaches (its lower bound), or the end. A held equivalent point off
    // that path is missed: the order's ties are not transitive.
    iterator find(const iges_genpoint3& probe) const;
    // Unlinks and frees the node; answers its successor.
    iterator erase(iterator at);
    // Erases the range; the whole of a non-empty tree is freed at once.
    iterator erase(iterator first, iterator last);
    // Empty, as newly made.
    void Clear();

    // The first node whose point is not less than the probe, or the header.
    Node* _Lbound(const iges_genpoint3& probe) const;
    // The first node whose point is greater than the probe, or the header.
    Node* _Ubound(const iges_genpoint3& probe) const;

    static Node* minNode(Node* node) noexcept;
    static Node* maxNode(Node* node) noexcept;

    // The shared sentinel and the number of trees that use it.
    static Node* _Nil;
    static int _Nilrefs;

private:
    Node* root() const noexcept { return m_header->parent; }
    void _Init();
    // Frees the header of an empty tree and releases its count on the
    // sentinel.
    void _Tidy() noexcept;
    void _Unrefnil() noexcept;
    Node* _Buynode(Node* parent, ColorType color);
    Node* _Insert(Node* child, Node* parent, const PointPair& pair);
    void _Erase(Node* subtree) noexcept;
    void _Copy(const KIVOIgesPtVertTree& other);
    Node* _Copy(Node* from, Node* parent);
    void _Lrotate(Node* node) noexcept;
    void _Rrotate(Node* node) noexcept;
    // One rotation for both sides: left is (left, right), right (right, left).
    using Side = Node* Node::*;
    void _Rotate(Node* node, Side toward, Side away) noexcept;

    Node* m_header;
    bool m_multi;
    int m_size;
};
